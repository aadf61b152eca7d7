#pragma once

#include "characters/player/player_manager.h"

namespace climb::testing {

// Stands in for the scene's player manager: hands out a member made by the test.
class StandInPlayerManager : public Kordel::Script::Core::Player::PlayerManager {
 public:
  IGameMember* member = nullptr;
  IGameMember* Player() const override { return member; }
};

}  // namespace climb::testing
