/*
 * Implements the two rules that merge a chain's lock states, with one predicate per rule shared by
 * the snapshot and the live stream so that both give the same answer.
 */
#include "meta/map_lock/lock_conditions.h"

#include <algorithm>

namespace Kordel::Script::Meta {

namespace rx = platform::reactive;

namespace {
// For {true, false} this gives false, so one open condition is enough to open, while AnyLocked
// gives true.
bool AllLocked(const std::vector<bool>& states) {
  return std::all_of(states.begin(), states.end(), [](bool locked) { return locked; });
}
bool AnyLocked(const std::vector<bool>& states) {
  return std::any_of(states.begin(), states.end(), [](bool locked) { return locked; });
}
}  // namespace

bool AllLockedAggregation::Aggregate(const std::vector<bool>& lockStates) const { return AllLocked(lockStates); }

rx::Observable<bool> AllLockedAggregation::Aggregate(const std::vector<rx::Observable<bool>>& lockStates) const {
  return rx::CombineLatest(lockStates).Select(&AllLocked);
}

bool AnyLockedAggregation::Aggregate(const std::vector<bool>& lockStates) const { return AnyLocked(lockStates); }

rx::Observable<bool> AnyLockedAggregation::Aggregate(const std::vector<rx::Observable<bool>>& lockStates) const {
  return rx::CombineLatest(lockStates).Select(&AnyLocked);
}

}  // namespace Kordel::Script::Meta
