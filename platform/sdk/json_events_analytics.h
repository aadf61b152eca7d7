#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/stand_in_record.h"

namespace platform::sdk {

// The second app-analytics SDK: it takes each event as one JSON text, and revenue reports.

// The SDK's own numbering of ad types.
enum class JsonEventsAdType { Banner = 0, Interstitial = 1, Rewarded = 4 };

struct JsonEventsConfig {
  std::string ApiKey;
  // The first activation on this install counts as an update of an older version.
  bool HandleFirstActivationAsUpdate = false;
};

struct JsonEventsAdRevenue {
  double Revenue = 0;
  std::string Currency;
  std::string AdNetwork;
  std::string AdUnitName;
  std::optional<JsonEventsAdType> AdType;
};

struct JsonEventsRevenue {
  // In millionths of the currency unit.
  std::int64_t PriceMicros = 0;
  std::string Currency;
  std::string ProductId;
  int Quantity = 1;
};

class IJsonEventsAnalytics {
 public:
  virtual ~IJsonEventsAnalytics() = default;
  virtual void Activate(const JsonEventsConfig& config) = 0;
  virtual bool IsActivated() const = 0;
  virtual void ReportEvent(std::string_view name, std::string_view json) = 0;
  virtual void ReportAdRevenue(const JsonEventsAdRevenue& revenue) = 0;
  virtual void ReportRevenue(const JsonEventsRevenue& revenue) = 0;
};

IJsonEventsAnalytics& JsonEventsAnalytics();
void SetJsonEventsAnalytics(IJsonEventsAnalytics* analytics);

// Records every call to analytics/json_events.jsonl (whether a key was given, never the key).
// EventAnswer Fail makes the report calls throw; NeverAnswer drops them.
class JsonEventsAnalyticsStandIn final : public IJsonEventsAnalytics {
 public:
  static constexpr const char* RecordFile = "analytics/json_events.jsonl";

  void Activate(const JsonEventsConfig& config) override;
  bool IsActivated() const override { return _activated; }
  void ReportEvent(std::string_view name, std::string_view json) override;
  void ReportAdRevenue(const JsonEventsAdRevenue& revenue) override;
  void ReportRevenue(const JsonEventsRevenue& revenue) override;

  StandInAnswer EventAnswer = StandInAnswer::Answer;
  bool FirstActivationAsUpdate() const { return _firstActivationAsUpdate; }

 private:
  bool Take(const char* call);

  StandInRecord _record{RecordFile};
  bool _activated = false;
  bool _firstActivationAsUpdate = false;
};

}  // namespace platform::sdk
