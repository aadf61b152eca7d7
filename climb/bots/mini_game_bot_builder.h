#pragma once

#include "characters/bots/bots_config.h"
#include "characters/characteristics/character_game_characteristics.h"
#include "characters/game_member/i_game_member.h"

namespace platform {
class Transform;
}

namespace Kordel::Script::Core::MiniGames {

// Makes one bot from the bot templates: a random template, a random name and, apart from it,
// a random name colour. The climb bot managers and the lava race share it.
class MiniGameBotBuilder {
 public:
  using IGameMember = GameMember::Interface::IGameMember;
  using qFSMBehaviour = Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour;

  MiniGameBotBuilder(const Bot::View::BotsConfig* botsConfig, const Bot::View::BotNameViewConfig* botNameViewConfig)
      : _botsConfig(botsConfig), _botNameViewConfig(botNameViewConfig) {}

  // At the point's world position and rotation, without a parent. None (logged) when there is no
  // template or the template carries no game member.
  IGameMember* CreateBot(platform::Transform& spawnPoint);
  // Also the configuration's characteristics and the brain.
  IGameMember* CreateBot(platform::Transform& spawnPoint, const Characteristics::CharacterCharacteristicConfig* characteristicConfig,
                         qFSMBehaviour* ai);

 private:
  const Bot::View::BotsConfig* _botsConfig;
  const Bot::View::BotNameViewConfig* _botNameViewConfig;
};

}  // namespace Kordel::Script::Core::MiniGames
