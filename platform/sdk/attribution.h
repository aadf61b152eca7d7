#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/stand_in_record.h"

namespace platform::sdk {

// The install-attribution SDK and the ad-revenue attribution SDK.

enum class AttributionStoreType { GooglePlay = 0 };

class IInstallAttribution {
 public:
  virtual ~IInstallAttribution() = default;
  virtual void Connect() = 0;
  virtual void SetStoreType(AttributionStoreType store) = 0;
  virtual bool IsConnected() const = 0;
};

struct AdRevenueAttribution {
  std::string SourceId;
  double Revenue = 0;
  std::string Currency;
  // Empty when the number of impressions is not known, which differs from zero.
  std::optional<int> ImpressionsCount;
  std::string Network;
  std::string AdUnit;
  std::string Placement;
};

class IAdRevenueAttribution {
 public:
  virtual ~IAdRevenueAttribution() = default;
  virtual void TrackAdRevenue(const AdRevenueAttribution& revenue) = 0;
};

// The instance for an API key: the stand-in's unless a test set a maker.
std::shared_ptr<IInstallAttribution> InstallAttributionFor(std::string_view apiKey);
void SetInstallAttributionMaker(std::shared_ptr<IInstallAttribution> (*maker)(std::string_view apiKey));
IAdRevenueAttribution& AdRevenueAttributionSdk();
// The raw pointer is kept without ownership: the object must outlive its use as the current
// service.
void SetAdRevenueAttribution(IAdRevenueAttribution* attribution);

// Both record to analytics/attribution.jsonl (whether a key was given, never the key).
class InstallAttributionStandIn final : public IInstallAttribution {
 public:
  static constexpr const char* RecordFile = "analytics/attribution.jsonl";
  explicit InstallAttributionStandIn(std::string_view apiKey);
  void Connect() override;
  void SetStoreType(AttributionStoreType store) override;
  bool IsConnected() const override { return _connected; }

 private:
  StandInRecord _record{RecordFile};
  // Set by Connect and not cleared again by this class.
  bool _connected = false;
};

class AdRevenueAttributionStandIn final : public IAdRevenueAttribution {
 public:
  static constexpr const char* RecordFile = "analytics/ad_attribution.jsonl";
  void TrackAdRevenue(const AdRevenueAttribution& revenue) override;
  // May be changed between calls, since TrackAdRevenue reads it each time.
  StandInAnswer EventAnswer = StandInAnswer::Answer;

 private:
  StandInRecord _record{RecordFile};
};

}  // namespace platform::sdk
