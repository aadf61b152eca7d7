#pragma once

#include "platform/engine/component.h"
#include "platform/reactive/reactive_command.h"

namespace Kordel::Script::Core::GameMember::Interface {
class IGameMember;
}

namespace Kordel::Script::Core::Challenge::Trigger {

// The finish volume: raised with the player's member only.
class CompleteRaceTrigger : public platform::Behaviour {
 public:
  platform::reactive::ReactiveCommand<GameMember::Interface::IGameMember*> OnMemberCompleteRace;
  void OnTriggerEnter(platform::physics::Collider& other) override;
};

}  // namespace Kordel::Script::Core::Challenge::Trigger
