#pragma once

#include <memory>
#include <typeindex>

#include "garden/buildings/garden_building_views.h"
#include "garden/buildings/garden_trigger_box_collider.h"
#include "garden/growing/garden_plant.h"
#include "garden/state_machine/garden_state_machine.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/reactive/disposable.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/ui/graphic.h"

namespace Torvel::MiniGame::Garden {

// The view of one grow box: the seed, the water hint, the countdown, the ripe plant, and the
// zone the player stands in. Its states are its plant's (same ids), plus Locked while the bed
// is still for sale.
class GardenGrowBox : public platform::Behaviour {
 public:
  using StateId = std::type_index;
  class LockedState;

  // The ripe plant's model goes here.
  platform::Ref<platform::Transform> PlantContainer;
  platform::Ref<GardenInteractBoxView> InteractBoxView;
  platform::Ref<platform::ui::Text> TimeText;
  platform::Ref<GardenProgressBar> TimeProgressBar;
  platform::Ref<platform::GameObject> GrowProgressObject;
  platform::Ref<platform::GameObject> GrowPoint;
  platform::Ref<platform::GameObject> WaterToGrowObject;
  platform::Ref<platform::GameObject> PlantSeedTempObject;
  platform::Ref<GardenTriggerBoxCollider> TriggerGrow;
  platform::Ref<platform::render::ParticleSystem> CloudParticle;

  GardenGrowBox();
  ~GardenGrowBox() override;

  // Follows the plant from now on, starting in its current state.
  void Initialize(GardenPlant& plant, std::shared_ptr<platform::render::Material> rarityMaterial,
                  std::shared_ptr<platform::render::Material> grayMaterial);
  void Lock();
  void Unlock();

  // Empty before Initialize.
  const IGardenStateMachineObservable<StateId>* StateObservable() const { return _machine.get(); }
  StateId CurrentState() const;
  GardenPlant* Plant() const { return _plant; }
  // The copy of the ripe plant's model, while ripe.
  platform::GameObject* RipeModel() const { return _ripeModel.Get(); }

  void OnDestroy() override;

  // State effects (shared by the box's state classes).
  void ShowEmpty();
  void ShowWaitingForWater(bool entering);
  void ShowGrowing(bool entering);
  void ShowRipe(bool entering);
  void ShowLocked(bool entering);

 private:
  void ShowTime(int seconds);
  void PlayCloud();
  void SetZoneEnabled(bool enabled);

  GardenPlant* _plant = nullptr;
  std::shared_ptr<platform::render::Material> _rarityMaterial;
  std::shared_ptr<platform::render::Material> _grayMaterial;
  std::unique_ptr<GardenStateMachine<GardenGrowBox, StateId>> _machine;
  platform::Ref<platform::GameObject> _ripeModel;
  // The subscriptions to the plant also end with the box (the plant may outlive the scene).
  platform::reactive::CompositeDisposable _plantSubscriptions;
};

// The box of a bed still for sale: no outline, no zone.
class GardenGrowBox::LockedState final : public GardenTypedState<GardenGrowBox, LockedState> {
 public:
  void Enter(GardenGrowBox& box) override { box.ShowLocked(true); }
  void Exit(GardenGrowBox& box) override { box.ShowLocked(false); }
};

}  // namespace Torvel::MiniGame::Garden
