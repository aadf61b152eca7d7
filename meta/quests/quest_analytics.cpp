/*
 * Routes quest reports to whichever receiver is set, or else to a forwarder that passes them to
 * the analytics hub.
 */
#include "meta/quests/quest_analytics.h"

#include "services/analytics/analytics_manager.h"

namespace Kordel::Script::QuestSystem {

namespace {

class HubForwarder final : public IQuestAnalytics {
 public:
  void SendMapQuestStatus(std::string_view questId, int questValue, std::string_view status, int deathCount) override {
    // The hub is looked up on each report, so it may start or stop between two of them.
    if (auto* hub = Analytics::AnalyticsManager::Instance()) hub->SendMapQuestStatus(questId, questValue, status, deathCount);
  }
  void SendQuestStateEvent(std::string_view questName, std::string_view questState) override {
    if (auto* hub = Analytics::AnalyticsManager::Instance()) hub->SendQuestStateEvent(questName, questState);
  }
};

HubForwarder g_forwarder;
IQuestAnalytics* g_current = nullptr;

}  // namespace

// The set receiver is not owned; it must stay alive until replaced.
IQuestAnalytics& IQuestAnalytics::Current() { return g_current ? *g_current : g_forwarder; }
void IQuestAnalytics::Set(IQuestAnalytics* analytics) { g_current = analytics; }

}  // namespace Kordel::Script::QuestSystem
