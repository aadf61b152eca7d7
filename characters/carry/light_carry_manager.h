#pragma once

#include <string>

#include "characters/carry/i_carry_slot.h"
#include "characters/trigger_animation/trigger_animation.h"
#include "platform/animation/animator.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace Pelorn::qCharacterController {
class qThirdPersonInput;
}

namespace Kordel::Script::Core::Carry {

// Per-skin offset of the carry point.
struct CarryPointSettings {
  platform::Vector3 LocalPosition{};
  platform::Vector3 LocalEulerAngles{};
};

// A scene object a character can carry, with its own pose while attached.
class CarryableItem : public platform::Behaviour {
 public:
  platform::Vector3 _positionOffset{};
  platform::Vector3 _rotationOffset{};
  platform::Vector3 _scale{1, 1, 1};

  void SnapToCarryPose(const CarryPointSettings& settings);
};

// One carried item at a carry point near the hands, with the carrying animation.
class LightCarryManager : public platform::Behaviour, public ICarrySlot {
 public:
  platform::Ref<platform::Transform> _carryPoint;
  CarryPointSettings _carryPointSettings;
  std::string _carryAnimation = "Carrying";
  float _crossFadeDuration = 0.1f;

  void Awake() override;

  // A second item while carrying is ignored; the first stays.
  void StartCarry(CarryableItem* item);
  // An object without a carryable item is refused with the null-item warning.
  void StartCarry(platform::GameObject& item) override;
  // The carried item is destroyed, not dropped.
  void StopCarry();
  // A respawned character takes the item next.
  platform::GameObject* TakeItem() override;

  // Held weakly: an item destroyed by anyone else simply ends the carrying.
  CarryableItem* CurrentItem() const { return _currentItem.Get(); }
  bool IsCarrying() const override { return static_cast<bool>(_currentItem); }
  platform::GameObject* CarriedObject() const override;
  platform::animation::Animator* Animator() const;

 private:
  void SetCarryState(int actionState, const std::string& state);
  platform::Ref<Pelorn::qCharacterController::qThirdPersonInput> _thirdPersonInput;
  platform::Ref<CarryableItem> _currentItem;
};

// A walk-in action that hands the player an item or takes it away.
class ItemCarryActionTrigger : public TriggerAnimations::EventTriggerAnimation {
 public:
  // The scene's player manager; it must provide the player member.
  platform::Ref<platform::Behaviour> PlayerManager;

  using EventTriggerAnimation::Activate;
  void Activate(Callback onComplete) override;
  // The current player member's carry manager; null without a manager or a player.
  LightCarryManager* CarryManager() const;

 protected:
  virtual void PerformCarryAction(LightCarryManager& carryManager) = 0;
};

class PickupItemTrigger : public ItemCarryActionTrigger {
 public:
  platform::Ref<CarryableItem> _itemToCarry;

 protected:
  void PerformCarryAction(LightCarryManager& carryManager) override;
};

class ReleaseItemTrigger : public ItemCarryActionTrigger {
 protected:
  void PerformCarryAction(LightCarryManager& carryManager) override { carryManager.StopCarry(); }
};

}  // namespace Kordel::Script::Core::Carry
