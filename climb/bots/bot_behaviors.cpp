/*
 * Routines that send a bot to random reachable spots around a route point and hold it there for a
 * time. Each behaviour draws a spot on the mesh, orders the move, then awaits WaitForArrival
 * before its timed pause, so walking time comes on top of the configured durations.
 */
#include "climb/bots/bot_behaviors.h"

#include "foundation/utility/nav_mesh_extensions.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Ascendo::Bots::RouteManager {

using Extensions::NavMeshExtensions;

platform::Routine WaitForArrival(GameMember::Interface::IGameMember* bot) {
  // Taken before the first suspension; the predicate tests it before touching bot, so a destroyed
  // bot ends the wait.
  platform::Ref<platform::GameObject> alive(bot->SceneObject());
  // Plain pointers only in the awaited predicate: g++ 12 may destroy a co_await temporary twice.
  const platform::Ref<platform::GameObject>* bodyRef = &alive;
  co_await platform::WaitUntil{[bot, bodyRef] { return !*bodyRef || bot->HasReachedDestination(); }};
}

platform::Routine PauseInTriggerBehavior::Execute(IGameMember* bot, RoutePointTrigger* point, RoutePoints) {
  platform::Vector3 target;
  if (point &&
      NavMeshExtensions::TryFindRandomReachablePoint(point->GetTransform().Position(), SearchRadius, target, SEARCH_ATTEMPTS)) {
    bot->MoveToPoint(target);
    platform::Routine arrival = WaitForArrival(bot);
    co_await arrival;
  }
  // Runs even with no point or no spot found, so the routine still takes its pause.
  const double pause = platform::Random::Range(_minPause, _maxPause);
  co_await platform::WaitForSeconds{pause};
}

platform::Routine WanderInTriggerBehavior::Execute(IGameMember* bot, RoutePointTrigger* point, RoutePoints) {
  if (!point || _steps <= 0) co_return;
  const platform::Vector3 centre = point->GetTransform().Position();
  // With the defaults, 1 / 3 gives about 0.33 s after each walk; the check above rules out a zero
  // divisor.
  const double stepPause = _wanderDuration / static_cast<double>(_steps);
  for (int step = 0; step < _steps; ++step) {
    platform::Vector3 target;
    // One failed draw ends the whole wander, dropping the remaining steps and their pauses.
    if (!NavMeshExtensions::TryFindRandomReachablePoint(centre, SearchRadius, target, SEARCH_ATTEMPTS)) co_return;
    bot->MoveToPoint(target);
    platform::Routine arrival = WaitForArrival(bot);
    co_await arrival;
    co_await platform::WaitForSeconds{stepPause};
  }
}

}  // namespace Kordel::Script::Core::Ascendo::Bots::RouteManager
