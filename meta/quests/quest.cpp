/*
 * Applies the rules of a quest's life to its saved record: progress up to the target, one claim,
 * and a reset that allows another round.
 */
#include "meta/quests/quest.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/text_format.h"

namespace Kordel::Script::QuestSystem {

std::string ToString(QuestId id) {
  if (const auto name = platform::codec::EnumName(id)) return std::string(*name);
  return std::to_string(static_cast<int>(id));
}

void Quest::AddProgress(int value) {
  if (IsCompleted() || IsCollected()) return;
  // With target 3, 2 + 5 is stored as 3, before the handlers read it.
  questData_->Value = std::min(questData_->Value + value, TargetValue());
  OnProgressChanged.Invoke(*this);
  if (IsCompleted() && !IsCollected()) {
    platform::Log::Info(platform::Format("Quest {0} completed. Current Value: {1}, Target Value: {2}", ToString(Id()),
                                         CurrentValue(), TargetValue()));
    OnQuestCompleted.Invoke(*this);
  }
}

void Quest::Collect() {
  if (!IsCompleted() || IsCollected()) return;
  // Set before the event, so handlers see a claimed quest.
  questData_->IsCollected = true;
  OnQuestCollected.Invoke(*this);
}

void Quest::Reset() {
  // No event is raised here; listeners must refresh themselves.
  questData_->Value = 0;
  questData_->IsCollected = false;
}

}  // namespace Kordel::Script::QuestSystem
