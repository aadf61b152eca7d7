#pragma once

#include <string>

#include "characters/npc/interaction_character.h"
#include "climb/triggers/player_trigger_base.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/reactive/event.h"

namespace Kordel::Script::Core::Npc {

// A clown that turns to the side the player stands on and loops its animation while the player
// is near, idling again when the player leaves.
class BuffoonDialogueCharacter : public platform::Behaviour {
 public:
  platform::Ref<InteractionCharacter> _interactionCharacter;
  std::string _animation;
  platform::Ref<Ascendo::Triggers::Base::PlayerEventTrigger> _foregroundTrigger;
  platform::Ref<Ascendo::Triggers::Base::PlayerEventTrigger> _backgroundTrigger;

  void Start() override;
  void OnDestroy() override { Dispose(); }
  // Leaves both triggers; a missing one is skipped.
  void Dispose();

 private:
  void React(float yaw);
  void Idle();

  struct Subscription {
    platform::reactive::EventToken enter{};
    platform::reactive::EventToken exit{};
  };
  Subscription _foreground;
  Subscription _background;
};

}  // namespace Kordel::Script::Core::Npc
