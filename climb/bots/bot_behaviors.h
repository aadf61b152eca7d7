#pragma once

#include <vector>

#include "characters/game_member/i_game_member.h"
#include "climb/bots/route_point_trigger.h"
#include "foundation/utility/guid_asset.h"
#include "platform/content/asset.h"
#include "platform/engine/routine.h"

namespace Kordel::Script::Core::Ascendo::Bots::RouteManager {

using RoutePoints = std::vector<platform::Ref<RoutePointTrigger>>;

// Until the bot reports it has reached its destination (tested every frame), or is gone.
platform::Routine WaitForArrival(GameMember::Interface::IGameMember* bot);

// Something a bot may do at a route point before it walks on.
class IBotBehavior {
 public:
  using IGameMember = GameMember::Interface::IGameMember;
  virtual ~IBotBehavior() = default;
  virtual platform::Routine Execute(IGameMember* bot, RoutePointTrigger* point, RoutePoints route) = 0;
};

class BotBehavior : public Utility::GuidAsset, public IBotBehavior {
 public:
  static constexpr int SEARCH_ATTEMPTS = 8;
  // The share of arrivals it is a candidate for.
  float Chance = 0.5f;
  float SearchRadius = 1;
};

class BotBehaviorConfig : public Utility::GuidAsset {
 public:
  std::vector<platform::AssetRef<BotBehavior>> Behaviors;
};

// Steps to a random reachable spot near the point, then stands a random while.
class PauseInTriggerBehavior : public BotBehavior {
 public:
  float _minPause = 0.5f;
  float _maxPause = 1.5f;
  platform::Routine Execute(IGameMember* bot, RoutePointTrigger* point, RoutePoints route) override;
};

// A few short walks to random reachable spots around the point.
class WanderInTriggerBehavior : public BotBehavior {
 public:
  float _wanderDuration = 1;
  int _steps = 3;
  platform::Routine Execute(IGameMember* bot, RoutePointTrigger* point, RoutePoints route) override;
};

}  // namespace Kordel::Script::Core::Ascendo::Bots::RouteManager
