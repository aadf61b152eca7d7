#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "climb/bots/ascendo_bots_manager.h"
#include "climb/bots/bot_behaviors.h"
#include "climb/bots/route_point_trigger.h"

namespace Kordel::Script::Core::Ascendo::Bots::RouteManager {

struct Route {
  // In walking order.
  std::vector<platform::Ref<RoutePointTrigger>> Points;
};

struct TrackRoutes {
  std::string TrackName;  // for the people placing them
  float Weight = 0;
  std::vector<platform::Ref<platform::Transform>> SpawnPoints;
  std::vector<Route> Routes;
};

struct BotTracks {
  std::vector<TrackRoutes> Tracks;
};

// The bots of a map with hand-placed routes: each bot walks one route of its track point by
// point, may pause or wander at a point, and at the route's end or after a fall starts again
// from its track's first spawn point on a track drawn by weight. These bots never finish.
class AscendoBotsRouteManager : public AscendoBotsManager {
 public:
  BotTracks _botTracks;
  platform::AssetRef<BotBehaviorConfig> _behaviorConfig;
  float _spawnInterval = 1;

  void Initialize(AscendoLocation* location) override;
  void OnBotDestroyed(IGameMember* bot) override;

  // Drawn from the seeded random service; the last track when no weight took the draw, none
  // without tracks.
  const TrackRoutes* PickTrackByWeight() const;
  // With the draw given: a value in [0, 1].
  const TrackRoutes* PickTrackByWeight(float draw) const;
  // The tracks of the first spawns, before shuffling: each of the first ones once, then
  // weighted draws up to the maximum.
  std::vector<const TrackRoutes*> BuildSpawnList() const;
  void SubscribeBotToRoute(IGameMember* bot, const TrackRoutes* track);
  void SubscribeBotToRoute(IGameMember* bot) { SubscribeBotToRoute(bot, PickTrackByWeight()); }
  void DisposeOldSubscription(IGameMember* bot);
  void StartBehaviorAtPoint(IGameMember* bot, const RoutePoints& route, int index,
                            platform::Ref<platform::Transform> spawnPoint);
  void StopActiveBehavior(IGameMember* bot);
  void HandleBotFall(IGameMember* bot, platform::Ref<platform::Transform> spawnPoint);
  void CleanupSubscriptions(IGameMember* bot);

  bool IsBusy(IGameMember* bot) const { return _busyBots.contains(bot); }
  // The track the bot walks now (none for a bot this manager does not steer).
  const TrackRoutes* TrackOf(IGameMember* bot) const;

  void OnDestroy() override;

 private:
  platform::Routine SpawnBotsWithInterval();
  platform::Routine SpawnOnTrack(const TrackRoutes* track);
  platform::Routine HandleBehavior(IGameMember* bot, RoutePoints route, int index,
                                   platform::Ref<platform::Transform> spawnPoint);
  IBotBehavior* RollBehavior() const;

  std::unordered_map<IGameMember*, std::unique_ptr<platform::reactive::CompositeDisposable>> _routeSubscriptions;
  std::unordered_map<IGameMember*, platform::RoutineHandle> _activeBehaviors;
  std::unordered_set<IGameMember*> _busyBots;
  std::unordered_map<IGameMember*, const TrackRoutes*> _tracks;
};

}  // namespace Kordel::Script::Core::Ascendo::Bots::RouteManager
