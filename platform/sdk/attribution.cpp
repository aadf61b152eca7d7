#include "platform/sdk/attribution.h"

#include "platform/codec/json.h"

namespace platform::sdk {

namespace {
std::shared_ptr<IInstallAttribution> (*g_maker)(std::string_view) = nullptr;
IAdRevenueAttribution* g_adRevenue = nullptr;
}  // namespace

std::shared_ptr<IInstallAttribution> InstallAttributionFor(std::string_view apiKey) {
  if (g_maker) return g_maker(apiKey);
  return std::make_shared<InstallAttributionStandIn>(apiKey);
}
void SetInstallAttributionMaker(std::shared_ptr<IInstallAttribution> (*maker)(std::string_view)) { g_maker = maker; }

IAdRevenueAttribution& AdRevenueAttributionSdk() {
  return CurrentService<IAdRevenueAttribution, AdRevenueAttributionStandIn>(g_adRevenue);
}
void SetAdRevenueAttribution(IAdRevenueAttribution* attribution) { g_adRevenue = attribution; }

InstallAttributionStandIn::InstallAttributionStandIn(std::string_view apiKey) {
  _record.Write("GetInstance", {{"api_key_set", !apiKey.empty()}});
}

void InstallAttributionStandIn::Connect() {
  _connected = true;
  _record.Write("Connect");
}

void InstallAttributionStandIn::SetStoreType(AttributionStoreType store) {
  _record.Write("SetStoreType", {{"store", static_cast<int>(store)}});
}

void AdRevenueAttributionStandIn::TrackAdRevenue(const AdRevenueAttribution& revenue) {
  if (EventAnswer == StandInAnswer::Fail) throw StandInFailure("ad-revenue attribution: TrackAdRevenue failed (scripted)");
  // Both scripted outcomes leave before the write: a failed or unanswered call leaves no entry in
  // the record.
  if (EventAnswer == StandInAnswer::NeverAnswer) return;
  _record.Write("TrackAdRevenue",
                {{"source_id", revenue.SourceId},
                 {"revenue", revenue.Revenue},
                 {"currency", revenue.Currency},
                 {"impressions", revenue.ImpressionsCount ? codec::Json(*revenue.ImpressionsCount) : codec::Json(nullptr)},
                 {"network", revenue.Network},
                 {"ad_unit", revenue.AdUnit},
                 {"placement", revenue.Placement}});
}

}  // namespace platform::sdk
