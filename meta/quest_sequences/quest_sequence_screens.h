#pragma once

#include <string>

#include "platform/reactive/observable.h"
#include "platform/reactive/unit.h"

namespace Kordel::Script::Core::QuestRequirements {

// The checkpoint progress overlay's controller as the checkpoint step drives it.
class ICheckpointProgressOverlay {
 public:
  virtual ~ICheckpointProgressOverlay() = default;
  virtual void Initialize(int maxCheckpoint, int currentCheckpoint, const std::string& icon, bool useEmotionIcon) = 0;
  // Plays the reveal of the value.
  virtual void SetValue(int currentCheckpoint) = 0;
  // The reveal has faded out again.
  virtual platform::reactive::Observable<platform::reactive::Unit> Completed() = 0;
};

}  // namespace Kordel::Script::Core::QuestRequirements
