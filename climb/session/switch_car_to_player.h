#pragma once

#include "characters/player/escape_player_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace Kordel::Script::Core::Ascendo {

// Gets the driver out of the car where the car stands; bound to a scene event.
class SwitchCarToPlayer : public platform::Behaviour {
 public:
  platform::Ref<Player::EscapePlayerManager> _playerManager;

  void Switch();
};

}  // namespace Kordel::Script::Core::Ascendo
