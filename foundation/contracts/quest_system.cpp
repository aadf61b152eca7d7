#include "foundation/contracts/quest_system.h"

#include <utility>

namespace Kordel::Script::Core::QuestRequirements::QuestSystemExtensions {

platform::reactive::Disposable RunAfterAllQuestRewardsClosed(IQuestSystem& questSystem, std::function<void()> action) {
  if (!questSystem.HasPendingQuestReward()) {
    if (action) action();
    return platform::reactive::Disposable();
  }
  return questSystem.AllQuestRewardsClosed().First().Subscribe(
      [action = std::move(action)](platform::reactive::Unit) {
        if (action) action();
      });
}

}  // namespace Kordel::Script::Core::QuestRequirements::QuestSystemExtensions
