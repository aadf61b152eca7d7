/*
 * Stands in for the game-events SDK by writing calls to a record file and serving remote configs
 * from a local file. Event calls first pass through Take, which applies the scripted outcome, and
 * are then written as JSON. Initialize works in two stages: the flag is set at once, while the
 * configs arrive a frame later and are announced through the update event.
 */
#include "platform/sdk/game_analytics.h"

#include "platform/codec/json.h"
#include "platform/sdk/app_analytics.h"

namespace platform::sdk {

namespace {
IGameAnalytics* g_analytics = nullptr;
}

IGameAnalytics& GameAnalytics() { return CurrentService<IGameAnalytics, GameAnalyticsStandIn>(g_analytics); }
void SetGameAnalytics(IGameAnalytics* analytics) { g_analytics = analytics; }

// Throws for a scripted failure, otherwise tells the caller whether to record. It must run before
// the write, so that dropped events leave no entry.
bool GameAnalyticsStandIn::Take(const char* call) {
  if (EventAnswer == StandInAnswer::Fail) throw StandInFailure(std::string("game analytics: ") + call + " failed (scripted)");
  return EventAnswer != StandInAnswer::NeverAnswer;
}

void GameAnalyticsStandIn::Initialize() {
  _initialized = true;
  _record.Write("Initialize");
  AnswerAfterFrames(1, [configs = _configs] {
    std::map<std::string, std::string> values;
    std::string error;
    if (ReadStandInRemoteValues(values, error)) configs->values = std::move(values);
    // Raised even when reading failed and the previous values were kept, so a handler should ask
    // IsRemoteConfigsReady before relying on them.
    configs->updated.Invoke();
  });
}

std::string GameAnalyticsStandIn::GetRemoteConfigsValueAsString(std::string_view key,
                                                                std::string_view defaultValue) const {
  auto it = _configs->values.find(std::string(key));
  // A key held with an empty text returns that empty text; the default covers absent keys alone.
  return it != _configs->values.end() ? it->second : std::string(defaultValue);
}

void GameAnalyticsStandIn::CustomEvent(const std::string& name,
                                       const std::vector<std::pair<std::string, std::string>>& fields) {
  if (!Take("CustomEvent")) return;
  codec::Json values = codec::Json::object();
  // A repeated name keeps its last text: ("a", "1") then ("a", "2") is recorded as a = "2".
  for (const auto& [key, value] : fields) values[key] = value;
  _record.Write("CustomEvent", {{"name", name}, {"fields", std::move(values)}});
}

void GameAnalyticsStandIn::AdEvent(const GameEventsAdEvent& event) {
  if (!Take("AdEvent")) return;
  _record.Write("AdEvent", {{"type", static_cast<int>(event.Type)},
                            {"provider", event.Provider},
                            {"ad_unit_id", event.AdUnitId},
                            {"placement", event.Placement},
                            {"revenue", event.Revenue}});
}

void GameAnalyticsStandIn::InAppPurchase(const GameEventsPurchase& purchase) {
  if (!Take("InAppPurchase")) return;
  _record.Write("InAppPurchase", {{"store", purchase.Store},
                                  {"currency", purchase.Currency},
                                  {"price", codec::FloatToJsonNumber(purchase.Price)},
                                  {"store_product_id", purchase.StoreProductId},
                                  {"product_id", purchase.ProductId}});
}

}  // namespace platform::sdk
