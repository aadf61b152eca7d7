#pragma once

#include "characters/characteristics/character_game_characteristics.h"
#include "characters/emotions/i_emotion_catalogue.h"
#include "characters/game_member/i_game_member.h"
#include "characters/player/i_player_skin_source.h"
#include "foundation/account/account_data_controller.h"
#include "foundation/account/ascendo_data_provider.h"
#include "platform/core/math.h"

namespace Kordel::Script::Core::MiniGames {

// Makes a player member for the mini-games and the garden, without the manager's services: no
// input blocker, no HUD, no jump momentum, no skin following.
class MiniGamePlayerBuilder {
 public:
  using IGameMember = GameMember::Interface::IGameMember;

  MiniGamePlayerBuilder(Meta::IPlayerSkinSource& skinManager, Data::AccountDataController& accountDataController,
                        Ascendo::AscendoDataProvider* dataProvider)
      : _skinManager(&skinManager), _accountDataController(&accountDataController), _dataProvider(dataProvider) {}

  void SetEmotionCatalogue(const Emotions::IEmotionCatalogue* catalogue) { _emotionCatalogue = catalogue; }

  // Under point; none when the skin has no template or the template no member.
  IGameMember* CreatePlayer(platform::Transform& point);
  // Also applies a copy of the configuration's record.
  IGameMember* CreatePlayer(platform::Transform& point,
                            const Characteristics::CharacterCharacteristicConfig& characteristicConfig);

 private:
  Meta::IPlayerSkinSource* _skinManager;
  Data::AccountDataController* _accountDataController;
  Ascendo::AscendoDataProvider* _dataProvider;
  const Emotions::IEmotionCatalogue* _emotionCatalogue = nullptr;
  platform::Color _playerNameColor = platform::Color::White();
};

}  // namespace Kordel::Script::Core::MiniGames
