#pragma once

#include <functional>

#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/unit.h"

// The quest sequences as the climb and the mini-games reach them.
namespace Kordel::Script::Core::QuestRequirements {

class IQuestSystem {
 public:
  virtual ~IQuestSystem() = default;
  // True while a step reward of some sequence waits to be shown or is still on screen.
  virtual bool HasPendingQuestReward() const = 0;
  // Fires when a reward screen of a sequence closes and no reward is pending any more.
  virtual platform::reactive::Observable<platform::reactive::Unit> AllQuestRewardsClosed() const = 0;
  virtual void Initialize() = 0;
  virtual void EnterGameplay() = 0;
  virtual void ExitGameplay() = 0;
};

namespace QuestSystemExtensions {

// Runs the action at once when no quest reward is pending, else once on the first
// AllQuestRewardsClosed; disposing the result cancels the wait.
platform::reactive::Disposable RunAfterAllQuestRewardsClosed(IQuestSystem& questSystem, std::function<void()> action);

}  // namespace QuestSystemExtensions

}  // namespace Kordel::Script::Core::QuestRequirements
