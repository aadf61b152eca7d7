/*
 * Sends the reward, skin and offer reports to one process-wide target. Current picks the target
 * afresh at each use, and the forwarder looks the hub up afresh for each event, so a hub that
 * starts late or a target swapped midway needs no rewiring. An event that finds no hub is not kept
 * for later.
 */
#include "meta/rewards/meta_analytics.h"

#include "services/analytics/analytics_manager.h"

namespace Kordel::Script::Meta {

namespace {

class HubForwarder final : public IMetaAnalytics {
 public:
  void SendCollectedRewardEvent(std::string_view rewardType, std::string_view reward,
                                std::string_view whereGetting) override {
    if (auto* hub = Analytics::AnalyticsManager::Instance()) hub->SendCollectedRewardEvent(rewardType, reward, whereGetting);
  }
  void SendOpenSkinEvent(std::string_view skinName, std::string_view whereGetting) override {
    if (auto* hub = Analytics::AnalyticsManager::Instance()) hub->SendOpenSkinEvent(skinName, whereGetting);
  }
  void SendSetSkinEvent(std::string_view setSkinName, std::string_view unSetSkinName) override {
    if (auto* hub = Analytics::AnalyticsManager::Instance()) hub->SendSetSkinEvent(setSkinName, unSetSkinName);
  }
  void SendOfferShowEvent(std::string_view id, std::string_view eventTypeBefore) override {
    if (auto* hub = Analytics::AnalyticsManager::Instance()) hub->SendOfferShowEvent(id, eventTypeBefore);
  }
  void SendOfferCloseEvent(std::string_view id, std::string_view eventTypeBefore,
                           std::string_view closeDescription) override {
    if (auto* hub = Analytics::AnalyticsManager::Instance()) hub->SendOfferCloseEvent(id, eventTypeBefore, closeDescription);
  }
};

HubForwarder g_forwarder;
// Not owned: whoever passes a target to Set keeps it alive while it is current, and calls Set with
// null before destroying it.
IMetaAnalytics* g_current = nullptr;

}  // namespace

IMetaAnalytics& IMetaAnalytics::Current() { return g_current ? *g_current : g_forwarder; }
void IMetaAnalytics::Set(IMetaAnalytics* analytics) { g_current = analytics; }

}  // namespace Kordel::Script::Meta
