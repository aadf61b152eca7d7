/*
 * Stands in for the SDK that takes events as JSON text, writing activations, events and revenue
 * reports to a record file. The current service comes from a replaceable pointer. The three report
 * calls go through Take, which may throw or drop them as scripted, while Activate is recorded
 * whatever the script says.
 */
#include "platform/sdk/json_events_analytics.h"

#include "platform/codec/json.h"

namespace platform::sdk {

namespace {
IJsonEventsAnalytics* g_analytics = nullptr;
}

IJsonEventsAnalytics& JsonEventsAnalytics() {
  return CurrentService<IJsonEventsAnalytics, JsonEventsAnalyticsStandIn>(g_analytics);
}
// Keeps the raw pointer without owning it, so the service must live as long as it is in use.
void SetJsonEventsAnalytics(IJsonEventsAnalytics* analytics) { g_analytics = analytics; }

// The call name goes into the exception text, for example "JSON events: ReportEvent failed
// (scripted)".
bool JsonEventsAnalyticsStandIn::Take(const char* call) {
  if (EventAnswer == StandInAnswer::Fail) throw StandInFailure(std::string("JSON events: ") + call + " failed (scripted)");
  return EventAnswer != StandInAnswer::NeverAnswer;
}

void JsonEventsAnalyticsStandIn::Activate(const JsonEventsConfig& config) {
  // The flag only feeds IsActivated: reports are recorded whether or not it is set.
  _activated = true;
  _firstActivationAsUpdate = config.HandleFirstActivationAsUpdate;
  _record.Write("Activate", {{"api_key_set", !config.ApiKey.empty()},
                             {"first_activation_as_update", config.HandleFirstActivationAsUpdate}});
}

void JsonEventsAnalyticsStandIn::ReportEvent(std::string_view name, std::string_view json) {
  if (!Take("ReportEvent")) return;
  // The event body is stored as a string and not parsed, so the record shows the exact text the
  // caller built.
  _record.Write("ReportEvent", {{"name", std::string(name)}, {"json", std::string(json)}});
}

void JsonEventsAnalyticsStandIn::ReportAdRevenue(const JsonEventsAdRevenue& revenue) {
  if (!Take("ReportAdRevenue")) return;
  // An unset type becomes null because 0 already means Banner; Rewarded is written as 4.
  codec::Json type = revenue.AdType ? codec::Json(static_cast<int>(*revenue.AdType)) : codec::Json(nullptr);
  _record.Write("ReportAdRevenue", {{"revenue", revenue.Revenue},
                                    {"currency", revenue.Currency},
                                    {"ad_network", revenue.AdNetwork},
                                    {"ad_unit_name", revenue.AdUnitName},
                                    {"ad_type", std::move(type)}});
}

void JsonEventsAnalyticsStandIn::ReportRevenue(const JsonEventsRevenue& revenue) {
  if (!Take("ReportRevenue")) return;
  _record.Write("ReportRevenue", {{"price_micros", revenue.PriceMicros},
                                  {"currency", revenue.Currency},
                                  {"product_id", revenue.ProductId},
                                  {"quantity", revenue.Quantity}});
}

}  // namespace platform::sdk
