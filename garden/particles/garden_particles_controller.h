#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "foundation/panels/panel_manager.h"
#include "garden/runtime/garden_promise.h"
#include "platform/content/asset.h"
#include "platform/core/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"

namespace Torvel::MiniGame::Garden {

class GardenParticlesPanelController;
class GardenPlayerController;

using GardenPickupFlowPromise = std::shared_ptr<GardenPromise<GardenVoid, GardenError>>;

// Coins flying between the world and the HUD, and picked-up items flying to their target.
class GardenParticlesController {
 public:
  using InjectConstructor =
      platform::di::Constructor<Corvane::PanelManager::IPanelManager&, GardenPlayerController&, GardenPromiser&>;
  GardenParticlesController(Corvane::PanelManager::IPanelManager& panels, GardenPlayerController& player,
                            GardenPromiser& promiser)
      : _panels(&panels), _player(&player), _promiser(&promiser) {}
  ~GardenParticlesController();

  void Initialize();
  void Dispose();

  // From the object's place on screen to the HUD coins icon.
  void PlayCoinsAddFromTransform(platform::Transform& worldObject);
  // From the HUD coins icon to the object.
  void PlayCoinsRemoveFromTransform(platform::Transform& worldObject);
  // A copy of the template flies from the position to the target, or to the player without one;
  // it settles when the copy arrives. Null (nothing plays) without a template.
  GardenPickupFlowPromise PlayPickupFlowFromTemplate(platform::Vector3 position, const platform::Template* source,
                                                     platform::Transform* target = nullptr);
  // Stops every flow started so far; copies already made stay where they are.
  void CancelAllPickupFlows();

  const std::shared_ptr<GardenParticlesPanelController>& Panel() const { return _panel; }
  std::size_t PickupFlowCount() const { return _pickupFlows.size(); }

 private:
  static platform::Routine Fly(const platform::Template& source, platform::Vector3 position,
                               platform::Ref<platform::Transform> fixedTarget, bool toPlayer,
                               GardenPlayerController* player, std::function<void()> done);
  platform::Transform* CoinsIcon() const;

  Corvane::PanelManager::IPanelManager* _panels;
  GardenPlayerController* _player;
  GardenPromiser* _promiser;
  std::shared_ptr<GardenParticlesPanelController> _panel;
  std::vector<GardenPickupFlowPromise> _pickupFlows;
};

}  // namespace Torvel::MiniGame::Garden
