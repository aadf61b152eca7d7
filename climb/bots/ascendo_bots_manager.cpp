/*
 * Keeps bots climbing a course: it spawns them one by one at open challenges, sends each on to the
 * next start as it reaches save points, brings it back after a fall and replaces it some time
 * after it has finished. SpawnedBots maps a bot to the challenge a fall returns it to, and
 * _finishedBots marks those already through, whose further save points are ignored. Initialize
 * must run first, with a valid location: it makes the builder and subscribes to the location's
 * events that drive the rest.
 */
#include "climb/bots/ascendo_bots_manager.h"

#include <algorithm>

#include "climb/course/ascendo_challenge.h"
#include "climb/course/ascendo_location.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Ascendo::Bots {

void AscendoBotsManager::Initialize(AscendoLocation* location) {
  BotBuilder = std::make_unique<MiniGames::MiniGameBotBuilder>(BotsConfig(), BotNameViewConfig());
  CurrentLocation = location;
  const platform::Vector3Int spawns = location->ChallengeSpawnsBot();
  // x is the first challenge bots may start in and y the end of the range, itself left out unless
  // both are equal.
  ChallengeSpawns = {spawns.x, spawns.y};
  Disposable.Add(location->OnSavePointActivated.Subscribe(
      [this](const AscendoChallengeSavePointInfo& info) { BotActivateSavePoint(info); }));
  Disposable.Add(location->OnGameMemberFall.Subscribe([this](IGameMember* member) { BotFall(member); }));
  SpawnedBots.clear();
  // A negative count would turn into a huge size in the cast, so it is raised to 0 first.
  SpawnedBots.reserve(static_cast<std::size_t>(std::max(_maxBotsCount, 0)));
  // Last, because the routine uses the builder, the spawn range and the location set above.
  StartRoutine(CreateBots());
}

std::vector<int> AscendoBotsManager::GetAvailableChallenge() const {
  const auto [from, to] = ChallengeSpawns;
  // Equal ends name one challenge, which is returned even if it is blocked. Otherwise the end is
  // left out and blocked ones drop: 2 to 5 with 3 blocked gives 2 and 4. The result may be empty.
  if (from == to) return {from};
  std::vector<int> result;
  for (int id = from; id < to; ++id)
    if (!IsBlocked(id)) result.push_back(id);
  return result;
}

bool AscendoBotsManager::IsBlocked(int challengeId) const {
  if (!CurrentLocation) return false;
  const auto& blocked = CurrentLocation->BotBlockedChallenges();
  return std::find(blocked.begin(), blocked.end(), challengeId) != blocked.end();
}

int AscendoBotsManager::PickChallenge(const std::vector<int>& challenges) {
  if (challenges.empty()) return 0;
  // Passing the size as the upper bound relies on the integer Range leaving its end out.
  return challenges[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(challenges.size())))];
}

const AscendoChallenge* AscendoBotsManager::FindChallenge(int challengeId) const {
  if (!CurrentLocation) return nullptr;
  for (const auto& challenge : CurrentLocation->_challenges)
    if (challenge && challenge->Id() == challengeId) return challenge.Get();
  return nullptr;
}

platform::Transform* AscendoBotsManager::StartPoint(int challengeId) const {
  return CurrentLocation ? CurrentLocation->GetChallengeSavePoint(challengeId) : nullptr;
}

platform::Routine AscendoBotsManager::CreateBots() {
  // Worked out once for the whole first wave; RespawnBot asks again for each replacement.
  const std::vector<int> available = GetAvailableChallenge();
  for (int i = 0; i < _maxBotsCount; ++i) {
    if (!available.empty()) CreateBot(PickChallenge(available));
    co_await platform::WaitForSeconds{CREATE_INTERVAL};
  }
}

// Without a start point no bot is made and nothing is recorded, so the course runs with one bot
// fewer.
void AscendoBotsManager::CreateBot(int index) {
  platform::Transform* spawnPoint = StartPoint(index);
  if (!spawnPoint || !BotBuilder) {
    platform::Log::Warning("AscendoBotsManager: challenge " + std::to_string(index) + " has no start point for a bot");
    return;
  }
  IGameMember* bot = BotBuilder->CreateBot(*spawnPoint, Characteristic(), AiBrain());
  if (!bot) return;
  SetBotPath(bot, index);
  SpawnedBots[bot] = index;
  // The hook runs after the path and the record are in place, so it can rely on both.
  OnBotCreated(bot);
}

bool AscendoBotsManager::SetBotPath(IGameMember* bot, int challengeId) {
  // A bot in challenge 4 heads for the start of challenge 5. After the last one there is no target
  // and the bot keeps the path it had.
  platform::Transform* target = StartPoint(challengeId + 1);
  if (!target) return false;
  bot->SetChallengePoints({platform::Ref<platform::GameObject>(&target->GetGameObject())});
  return true;
}

bool AscendoBotsManager::IsFinished(const IGameMember* bot) const {
  return std::find(_finishedBots.begin(), _finishedBots.end(), bot) != _finishedBots.end();
}

void AscendoBotsManager::BotActivateSavePoint(const AscendoChallengeSavePointInfo& info) {
  IGameMember* bot = info.GameMember;
  auto recorded = SpawnedBots.find(bot);
  // Ignores members that are not bots of this manager, a save point the bot already holds, and
  // bots that have finished.
  if (recorded == SpawnedBots.end() || recorded->second == info.Id || IsFinished(bot)) return;
  const int id = info.Id;
  if (IsBlocked(id)) {
    // Over the blocked challenge onto the next one's start, and on as if the bot had reached
    // that challenge's save point: a later fall then returns it past the blocked part.
    const AscendoChallenge* next = FindChallenge(id + 1);
    if (next && next->StartPoint()) {
      bot->Teleport(*next->StartPoint(), true);
      AscendoChallengeSavePointInfo reached = next->SavePointInfo();
      reached.Id = next->Id();
      reached.BotLastSavePoint = next->_isBotLastSavePoint;
      reached.GameMember = bot;
      // The call repeats for several blocked challenges in a row: with 4 and 5 blocked, a bot
      // reaching 4 passes 5 and lands at the start of 6. The id grows by one each time, so it ends
      // at the latest when no next challenge exists.
      BotActivateSavePoint(reached);
      return;
    }
    // A blocked last challenge leaves nowhere to go: the bot is through.
    FinishBot(bot);
    return;
  }
  if (!FindChallenge(id + 1) || info.BotLastSavePoint) {
    FinishBot(bot);
    return;
  }
  // From now on a fall returns the bot here; the record has to move together with the path set
  // below.
  recorded->second = id;
  SetBotPath(bot, id);
}

void AscendoBotsManager::FinishBot(IGameMember* bot) {
  if (IsFinished(bot)) return;
  bot->StopCharacter();
  bot->StartDance(-1);
  _finishedBots.push_back(bot);
  // The reference travels along because the object may be destroyed during the wait, and the bare
  // pointer could not tell.
  StartRoutine(RespawnBot(bot, platform::Ref<platform::GameObject>(bot->SceneObject())));
}

void AscendoBotsManager::BotFall(IGameMember* gameMember) {
  auto recorded = SpawnedBots.find(gameMember);
  if (recorded == SpawnedBots.end()) return;
  if (platform::Transform* point = StartPoint(recorded->second)) gameMember->Teleport(*point, true);
}

platform::Routine AscendoBotsManager::RespawnBot(IGameMember* bot, platform::Ref<platform::GameObject> botObject) {
  co_await platform::WaitForSeconds{FINISH_DANCE_TIME};
  if (botObject) {
    DestroyBot(bot);
  } else {
    // Gone with something else (a scene change): only the records are left to drop.
    SpawnedBots.erase(bot);
    std::erase(_finishedBots, bot);
  }
  // Drawn anew for each bot, so bots that finish together do not all return together.
  const double delay = platform::Random::Range(RESPAWN_DELAY_MIN, RESPAWN_DELAY_MAX);
  co_await platform::WaitForSeconds{delay};
  // Asked again after the waits, as the blocked challenges may have changed meanwhile.
  const std::vector<int> available = GetAvailableChallenge();
  if (!available.empty()) CreateBot(PickChallenge(available));
}

void AscendoBotsManager::DestroyBot(IGameMember* bot) {
  // The hook comes first, while the bot is still recorded and its object alive. The object goes
  // last, since the bot is needed to reach it.
  OnBotDestroyed(bot);
  SpawnedBots.erase(bot);
  std::erase(_finishedBots, bot);
  if (platform::GameObject* object = bot->SceneObject()) platform::Object::Destroy(object);
}

}  // namespace Kordel::Script::Core::Ascendo::Bots
