/*
 * Fills a map with bots one at a time from a shuffled list of tracks, then steers each by events.
 * Entering a point of its route starts a routine that waits for the bot's arrival, may run a
 * behaviour and sends the bot on. The route's last point and a fall both lead back to
 * SubscribeBotToRoute, which replaces the bot's whole set of subscriptions. The maps are keyed by
 * the bot's pointer, so its entries must go when the bot does. Tracks are held by pointer too, so
 * the track list must not be resized once spawning has begun.
 */
#include "climb/bots/ascendo_bots_route_manager.h"

#include <algorithm>

#include "climb/course/ascendo_location.h"
#include "foundation/utility/enumerable_extensions.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Ascendo::Bots::RouteManager {

namespace {
std::vector<platform::Ref<platform::GameObject>> ObjectsOf(const RoutePoints& points, std::size_t from) {
  std::vector<platform::Ref<platform::GameObject>> objects;
  for (std::size_t i = from; i < points.size(); ++i)
    if (auto* point = points[i].Get()) objects.emplace_back(&point->GetGameObject());
  return objects;
}

platform::Ref<platform::Transform> FirstSpawnPoint(const TrackRoutes& track) {
  return track.SpawnPoints.empty() ? platform::Ref<platform::Transform>() : track.SpawnPoints.front();
}
}  // namespace

void AscendoBotsRouteManager::Initialize(AscendoLocation* location) {
  CurrentLocation = location;
  // The builder has to exist before the routine starts: StartRoutine runs it up to its first wait,
  // which already makes the first bot.
  BotBuilder = std::make_unique<MiniGames::MiniGameBotBuilder>(BotsConfig(), BotNameViewConfig());
  SpawnedBots.clear();
  const platform::Vector3Int spawns = location->ChallengeSpawnsBot();
  ChallengeSpawns = {spawns.x, spawns.y};
  StartRoutine(SpawnBotsWithInterval());
}

void AscendoBotsRouteManager::OnBotDestroyed(IGameMember* bot) { CleanupSubscriptions(bot); }

void AscendoBotsRouteManager::OnDestroy() {
  // Nothing of a route may call back into a manager that is gone.
  _routeSubscriptions.clear();
  _activeBehaviors.clear();
  _busyBots.clear();
  AscendoBotsManager::OnDestroy();
}

const TrackRoutes* AscendoBotsRouteManager::PickTrackByWeight() const {
  if (_botTracks.Tracks.empty()) return nullptr;
  return PickTrackByWeight(platform::Random::Value());
}

// Takes each weight off r until r fits into one. Weights 2, 3, 5 and a draw of 0.6 give r = 6,
// then 4, then 1, which fits into 5: the third track.
const TrackRoutes* AscendoBotsRouteManager::PickTrackByWeight(float draw) const {
  const auto& tracks = _botTracks.Tracks;
  if (tracks.empty()) return nullptr;
  float total = 0;
  for (const auto& track : tracks) total += track.Weight;
  float r = draw * total;
  for (const auto& track : tracks) {
    if (r <= track.Weight) return &track;
    r -= track.Weight;
  }
  // Rounding in the subtractions can leave r a little above the last weight, so the walk may end
  // without a choice.
  return &tracks.back();
}

std::vector<const TrackRoutes*> AscendoBotsRouteManager::BuildSpawnList() const {
  const auto& tracks = _botTracks.Tracks;
  // A negative maximum counts as 0 and gives an empty list.
  const int count = std::max(_maxBotsCount, 0);
  const int first = std::min(static_cast<int>(tracks.size()), count);
  std::vector<const TrackRoutes*> list;
  for (int i = 0; i < first; ++i) list.push_back(&tracks[static_cast<std::size_t>(i)]);
  for (int i = first; i < count; ++i)
    if (const TrackRoutes* track = PickTrackByWeight()) list.push_back(track);
  return list;
}

platform::Routine AscendoBotsRouteManager::SpawnBotsWithInterval() {
  const std::vector<const TrackRoutes*> spawns = Extensions::EnumerableExtensions::Shuffle(BuildSpawnList());
  for (const TrackRoutes* track : spawns) {
    platform::Routine spawn = SpawnOnTrack(track);
    // Awaited, so spawns do not overlap. A track that yields no bot still costs its interval.
    co_await spawn;
    co_await platform::WaitForSeconds{_spawnInterval};
  }
}

platform::Routine AscendoBotsRouteManager::SpawnOnTrack(const TrackRoutes* track) {
  if (track->SpawnPoints.empty()) {
    platform::Log::Error("AscendoBotsRouteManager: track " + track->TrackName + " has no spawn point");
    co_return;
  }
  const auto& spawnPoint =
      track->SpawnPoints[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(track->SpawnPoints.size())))];
  IGameMember* bot = spawnPoint && BotBuilder ? BotBuilder->CreateBot(*spawnPoint, Characteristic(), AiBrain()) : nullptr;
  if (!bot) co_return;
  // The record is a plain 0 here, as a fall returns the bot to a spawn point and not to a
  // challenge.
  SpawnedBots[bot] = 0;
  SubscribeBotToRoute(bot, track);
  co_await platform::NextFrame{};
}

void AscendoBotsRouteManager::DisposeOldSubscription(IGameMember* bot) {
  auto old = _routeSubscriptions.find(bot);
  if (old == _routeSubscriptions.end()) return;
  // Moved out first: disposing may run while one of the group's own callbacks is on the stack.
  std::unique_ptr<platform::reactive::CompositeDisposable> group = std::move(old->second);
  // Erased before disposing, so that a nested call for the same bot finds nothing and returns.
  _routeSubscriptions.erase(old);
  group->Dispose();
}

void AscendoBotsRouteManager::SubscribeBotToRoute(IGameMember* bot, const TrackRoutes* track) {
  DisposeOldSubscription(bot);
  if (!track || track->Routes.empty()) {
    platform::Log::Error("AscendoBotsRouteManager: no route to send a bot on");
    return;
  }
  auto& group = *(_routeSubscriptions[bot] = std::make_unique<platform::reactive::CompositeDisposable>());
  _tracks[bot] = track;
  const Route& route =
      track->Routes[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(track->Routes.size())))];
  // A copy, which the callbacks below capture, so they do not depend on the track's own list.
  const RoutePoints points = route.Points;
  const platform::Ref<platform::Transform> spawnPoint = FirstSpawnPoint(*track);
  for (std::size_t i = 0; i < points.size(); ++i) {
    RoutePointTrigger* point = points[i].Get();
    if (!point) continue;
    const int index = static_cast<int>(i);
    // The filter stands before Take(1): another bot's entry, or one made while this bot is busy,
    // does not use up the single take, and the point stays armed.
    group.Add(point->OnBotEnter()
                  .Where([this, bot](IGameMember* entered) { return entered == bot && !IsBusy(bot); })
                  .Take(1)
                  .Subscribe([this, bot, points, index, spawnPoint](IGameMember*) {
                    StartBehaviorAtPoint(bot, points, index, spawnPoint);
                  }));
  }
  // The spawn point captured here belongs to the track being walked now, so a fall returns the bot
  // there even though its next route may be on another track.
  if (CurrentLocation)
    group.Add(CurrentLocation->OnGameMemberFall.Where([bot](IGameMember* fallen) { return fallen == bot; })
                  .Subscribe([this, bot, spawnPoint](IGameMember*) { HandleBotFall(bot, spawnPoint); }));
  bot->SetChallengePoints(ObjectsOf(points, 0));
}

void AscendoBotsRouteManager::StartBehaviorAtPoint(IGameMember* bot, const RoutePoints& route, int index,
                                                   platform::Ref<platform::Transform> spawnPoint) {
  StopActiveBehavior(bot);
  // Marked before the start, because the routine may run to its end inside StartRoutine and clear
  // the mark itself.
  _busyBots.insert(bot);
  platform::RoutineHandle running = StartRoutine(HandleBehavior(bot, route, index, std::move(spawnPoint)));
  // A routine that ended at once has already cleared its marks.
  if (running.IsRunning()) _activeBehaviors[bot] = running;
}

// Route and spawn point come by value and live in the routine's frame: the callback that supplied
// them may be disposed while this waits.
platform::Routine AscendoBotsRouteManager::HandleBehavior(IGameMember* bot, RoutePoints route, int index,
                                                          platform::Ref<platform::Transform> spawnPoint) {
  // The bot can be destroyed during either wait, so its object is checked again after each one
  // before the bot is used.
  platform::Ref<platform::GameObject> alive(bot->SceneObject());
  platform::Routine arrival = WaitForArrival(bot);
  co_await arrival;
  if (alive) {
    if (IBotBehavior* behavior = RollBehavior()) {
      platform::Routine running = behavior->Execute(bot, route[static_cast<std::size_t>(index)].Get(), route);
      co_await running;
    }
  }
  if (alive) {
    // On a route of three points, index 0 leaves points 1 and 2 as the way ahead, while index 2 is
    // the end.
    if (index < static_cast<int>(route.size()) - 1) {
      bot->SetChallengePoints(ObjectsOf(route, static_cast<std::size_t>(index) + 1));
    } else {
      if (spawnPoint) bot->Teleport(*spawnPoint, true);
      // Replaces the subscriptions but leaves this routine running, so the two erasures below are
      // still reached.
      SubscribeBotToRoute(bot);
    }
  }
  _busyBots.erase(bot);
  _activeBehaviors.erase(bot);
}

IBotBehavior* AscendoBotsRouteManager::RollBehavior() const {
  const BotBehaviorConfig* config = _behaviorConfig.Get();
  if (!config || config->Behaviors.empty()) return nullptr;
  std::vector<BotBehavior*> candidates;
  // Each behaviour rolls for itself, and one of those that passed is then drawn evenly. A chance
  // of 0 never passes, as no draw is below it; one above 1 passes on each roll.
  for (const auto& behavior : config->Behaviors)
    if (behavior && platform::Random::Value() < behavior->Chance) candidates.push_back(behavior.Get());
  if (candidates.empty()) return nullptr;
  return candidates[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(candidates.size())))];
}

void AscendoBotsRouteManager::StopActiveBehavior(IGameMember* bot) {
  auto active = _activeBehaviors.find(bot);
  if (active == _activeBehaviors.end()) return;
  platform::RoutineHandle handle = active->second;
  _activeBehaviors.erase(active);
  StopRoutine(handle);
  // A stopped routine does not reach its own clean-up, so the mark is taken off here. Otherwise
  // the bot would ignore its points from then on.
  _busyBots.erase(bot);
}

void AscendoBotsRouteManager::HandleBotFall(IGameMember* bot, platform::Ref<platform::Transform> spawnPoint) {
  // Stopped first, or the old behaviour would finish later and send the bot along the route it
  // fell from.
  StopActiveBehavior(bot);
  bot->ResetRagdollState();
  if (spawnPoint) bot->Teleport(*spawnPoint, true);
  SubscribeBotToRoute(bot);
}

void AscendoBotsRouteManager::CleanupSubscriptions(IGameMember* bot) {
  DisposeOldSubscription(bot);
  _tracks.erase(bot);
  StopActiveBehavior(bot);
}

const TrackRoutes* AscendoBotsRouteManager::TrackOf(IGameMember* bot) const {
  auto found = _tracks.find(bot);
  return found == _tracks.end() ? nullptr : found->second;
}

}  // namespace Kordel::Script::Core::Ascendo::Bots::RouteManager
