#include "climb/bots/mini_game_bot_builder.h"

#include "characters/game_member/base_game_member.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/transform.h"

namespace Kordel::Script::Core::MiniGames {

using GameMember::Base::BaseGameMember;

namespace {
template <typename T>
const T* PickOne(const std::vector<T>& items) {
  if (items.empty()) return nullptr;
  return &items[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(items.size())))];
}
}  // namespace

MiniGameBotBuilder::IGameMember* MiniGameBotBuilder::CreateBot(platform::Transform& spawnPoint) {
  const Bot::View::BotGameMember* entry = _botsConfig ? PickOne(_botsConfig->Bots()) : nullptr;
  if (!entry || !entry->ShooterController) {
    platform::Log::Error("MiniGameBotBuilder: no bot template to create a bot from");
    return nullptr;
  }
  // Made under the spawn point and let go at once, the bot is a root of the map's own scene, also
  // while the loading scene of a switch is still the active one (it would go with that scene).
  auto copy = platform::Instantiate(*entry->ShooterController, spawnPoint.Position(), spawnPoint.Rotation(), &spawnPoint);
  if (copy) copy->GetTransform().SetParent(nullptr, true);
  auto* member = copy ? copy->GetComponent<BaseGameMember>() : nullptr;
  if (!member) {
    platform::Log::Error("MiniGameBotBuilder: the bot template has no game member");
    if (copy) platform::Object::Destroy(copy.Get());
    return nullptr;
  }
  member->Initialization();
  // Name and colour are drawn apart, so any name may wear any colour.
  const std::string* name = _botNameViewConfig ? PickOne(_botNameViewConfig->BotNames()) : nullptr;
  const platform::Color* color = _botNameViewConfig ? PickOne(_botNameViewConfig->BotNameColors()) : nullptr;
  member->SetNameViewData(name ? *name : member->Name(), color ? *color : member->Color());
  return member;
}

MiniGameBotBuilder::IGameMember* MiniGameBotBuilder::CreateBot(
    platform::Transform& spawnPoint, const Characteristics::CharacterCharacteristicConfig* characteristicConfig,
    qFSMBehaviour* ai) {
  IGameMember* bot = CreateBot(spawnPoint);
  if (!bot) return nullptr;
  if (characteristicConfig) bot->SetCharacteristics(characteristicConfig->CharacterCharacteristics());
  bot->SetFSM(ai);
  return bot;
}

}  // namespace Kordel::Script::Core::MiniGames
