/*
 * A copy of the current skin's template is placed under a point and the member found on it is set
 * up; a missing template or member gives a log line and null.
 */
#include "characters/player/mini_game_player_builder.h"

#include "characters/game_member/base_game_member.h"
#include "characters/player/player_setup.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"

namespace Kordel::Script::Core::MiniGames {

using GameMember::Base::BaseGameMember;

MiniGamePlayerBuilder::IGameMember* MiniGamePlayerBuilder::CreatePlayer(platform::Transform& point) {
  const platform::Template* source = _skinManager->CurrentCharacterTemplate();
  if (!source) {
    platform::Log::Error("MiniGamePlayerBuilder: the current skin has no character template");
    return nullptr;
  }
  auto copy = platform::Instantiate(*source, &point, false);
  auto* member = copy ? copy->GetComponent<BaseGameMember>() : nullptr;
  if (!member) {
    platform::Log::Error("MiniGamePlayerBuilder: the character template has no game member");
    // The copy has no use without a member, so it is not left in the scene.
    if (copy) platform::Object::Destroy(copy.Get());
    return nullptr;
  }
  member->SetDanceAnimation(
      Player::ResolveSavedEmotion(_accountDataController->CurrentEmotion(), _emotionCatalogue));
  // Set before Initialization, because PlayerGameMemberBase reads the provider there to decide on
  // the move tutorial.
  member->SetDataProvider(_dataProvider);
  member->Initialization();
  member->SetNameViewData(_accountDataController->AccountName(), _playerNameColor);
  return member;
}

MiniGamePlayerBuilder::IGameMember* MiniGamePlayerBuilder::CreatePlayer(
    platform::Transform& point, const Characteristics::CharacterCharacteristicConfig& characteristicConfig) {
  auto* member = CreatePlayer(point);
  // PlayerGameMemberBase sets the jump count to 1 in Initialization, so a record with two jumps
  // must be applied after it.
  if (member) member->SetCharacteristics(characteristicConfig.CharacterCharacteristics());
  return member;
}

}  // namespace Kordel::Script::Core::MiniGames
