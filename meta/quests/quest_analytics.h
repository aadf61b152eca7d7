#pragma once

#include <string_view>

namespace Kordel::Script::QuestSystem {

// The quests' reports. They go to the analytics hub while one runs and are skipped while none
// does; tests put a recorder in its place.
class IQuestAnalytics {
 public:
  virtual ~IQuestAnalytics() = default;
  // "map_quest_status" of a map quest.
  virtual void SendMapQuestStatus(std::string_view questId, int questValue, std::string_view status,
                                  int deathCount) = 0;
  // "quest_status" of a quest-sequence step.
  virtual void SendQuestStateEvent(std::string_view questName, std::string_view questState) = 0;

  static IQuestAnalytics& Current();
  // Null goes back to the hub.
  static void Set(IQuestAnalytics* analytics);
};

}  // namespace Kordel::Script::QuestSystem
