#pragma once

#include <map>
#include <memory>
#include <string>

#include "foundation/contracts/character_skins.h"
#include "foundation/panels/panel_manager.h"
#include "garden/framework/garden_module.h"
#include "garden/player/garden_player_factory.h"
#include "garden/player/garden_teleport_point.h"
#include "garden/runtime/garden_host.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/routine.h"
#include "platform/reactive/disposable.h"
#include "platform/render/camera.h"

namespace Kordel::Script::Core::GameMember {
class PlayerGameMemberBase;
}

namespace Torvel::MiniGame::Garden {

class GardenConfig;
class GardenHUDPanelController;
class GardenPlayerInteractionUI;
class GardenTriggerBoxCollider;

// The player side of the garden: the character (re-made on every skin selection), the teleport
// points, the fall trigger, the HUD and the interaction widget over the player's head.
class GardenPlayerController {
 public:
  using PlayerGameMemberBase = Kordel::Script::Core::GameMember::PlayerGameMemberBase;

  using InjectConstructor =
      platform::di::Constructor<platform::di::IObjectResolver&, Corvane::PanelManager::IPanelManager&, IGardenHost&,
                                Kordel::Script::Meta::ICharacterSkinManager&, GardenConfig&>;
  GardenPlayerController(platform::di::IObjectResolver& garden, Corvane::PanelManager::IPanelManager& panels,
                         IGardenHost& host, Kordel::Script::Meta::ICharacterSkinManager& skins, GardenConfig& config);
  ~GardenPlayerController();

  GardenPlayerFactory* _playerFactory = nullptr;
  static inline const platform::di::Marked<GardenModuleInjectAttribute, &GardenPlayerController::_playerFactory>
      MarkedMembers{};

  platform::Routine InitializeAsync();
  platform::Routine ReleaseAsync();

  // (Re)creates the character under the StartSpawn point with a new widget; a new character
  // takes the world pose of the one it replaces.
  void SpawnPlayer();
  // A type without a point in the scene throws std::out_of_range.
  void OnTeleport(GardenTeleportPointType type);

  // The widget shows the bar (total, then current); the count reads the iteration unless it is 0.
  void SetInteractionProgress(float current, float total, int iteration);
  void SetInteractionInfoText(const std::string& text);
  void ClearInteractionUI();

  // Null before the first spawn.
  PlayerGameMemberBase* Player() const;
  // The character's transform (pickup flows start there); null before the first spawn.
  platform::Transform* PlayerTransform() const;
  GardenHUDPanelController* HUD() const { return _hud.get(); }
  platform::render::Camera* Camera() const { return _camera.Get(); }
  GardenPlayerInteractionUI* InteractionUI() const;
  GardenTeleportPoint* TeleportPoint(GardenTeleportPointType type) const;

 private:
  void FindFallTrigger();
  void FindTeleportPoints();
  void MakeInteractionUI(PlayerGameMemberBase& player);
  void FaceCamera();

  platform::di::IObjectResolver* _garden;
  Corvane::PanelManager::IPanelManager* _panels;
  IGardenHost* _host;
  Kordel::Script::Meta::ICharacterSkinManager* _skins;
  GardenConfig* _config;

  platform::Ref<PlayerGameMemberBase> _player;
  platform::Ref<platform::render::Camera> _camera;
  platform::Ref<GardenPlayerInteractionUI> _interactionUI;
  platform::Ref<platform::Transform> _canvasContainer;
  platform::Ref<GardenTriggerBoxCollider> _fallTrigger;
  std::map<GardenTeleportPointType, platform::Ref<GardenTeleportPoint>> _teleportPoints;
  std::shared_ptr<GardenHUDPanelController> _hud;
  std::unique_ptr<platform::reactive::CompositeDisposable> _disposables;
  platform::reactive::Disposable _playerDisposables;
};

}  // namespace Torvel::MiniGame::Garden
