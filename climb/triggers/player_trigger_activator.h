#pragma once

#include <vector>

#include "characters/trigger_animation/trigger_animation.h"
#include "climb/triggers/player_trigger_base.h"
#include "platform/engine/object.h"

namespace Kordel::Script::Core::Ascendo::Triggers {

// Switches on its trigger animations, in list order, when the player walks in.
class PlayerTriggerActivator : public Base::PlayerTriggerBase {
 public:
  std::vector<platform::Ref<TriggerAnimations::TriggerAnimation>> _triggerObjects;
  bool _disableAfterActivate = false;

 protected:
  void OnPlayerEnter(platform::physics::Collider* other) override;
};

}  // namespace Kordel::Script::Core::Ascendo::Triggers
