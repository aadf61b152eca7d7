#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/codec/json.h"
#include "platform/engine/async_op.h"
#include "platform/sdk/stand_in_record.h"

namespace platform::sdk {

// The app-analytics platform as the game reaches it: its default app instance, its dependency
// check, its event log and its remote-configuration service.

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

// One event parameter: a name and its text, or a number where the SDK takes one.
struct AppEventParameter {
  std::string Name;
  std::string Value;
  std::optional<double> Number;
};

// The platform's standard purchase event.
struct AppPurchaseEvent {
  std::string Currency;
  double Value = 0;
  std::string TransactionId;
  std::string ItemId;
  std::string ItemName;
  int Quantity = 1;
  std::string Affiliation;
};

struct RemoteConfigSettings {
  std::uint64_t MinimumFetchIntervalInMilliseconds = 0;
  std::uint64_t FetchTimeoutInMilliseconds = 0;
};

class IRemoteConfigService {
 public:
  virtual ~IRemoteConfigService() = default;
  // Values served for keys the service holds nothing for.
  virtual AsyncOp<> SetDefaultsAsync(const std::map<std::string, std::string>& defaults) = 0;
  virtual AsyncOp<> SetConfigSettingsAsync(const RemoteConfigSettings& settings) = 0;
  // Fetches and activates the service's values; true when new values were activated.
  virtual AsyncOp<bool> FetchAndActivateAsync() = 0;
  // The active value of a key, else its in-app default, else empty.
  virtual std::string GetValue(std::string_view key) const = 0;
};

class IAppAnalytics {
 public:
  virtual ~IAppAnalytics() = default;
  // False when the platform was not set up: nothing may be logged then.
  virtual bool HasDefaultInstance() const = 0;
  // Checks (and where it can, repairs) what the platform needs on the device.
  virtual AsyncOp<DependencyStatus> CheckAndFixDependenciesAsync() = 0;
  virtual void LogEvent(std::string_view name, const std::vector<AppEventParameter>& parameters) = 0;
  virtual void LogPurchase(const AppPurchaseEvent& purchase) = 0;
  virtual IRemoteConfigService& RemoteConfig() = 0;
};

// The platform of the running game: the stand-in unless a test set another.
IAppAnalytics& AppAnalytics();
void SetAppAnalytics(IAppAnalytics* analytics);

// The values of "remote_config.json" in the data folder (none when there is no file): each member
// a key, a text served as it is, any other value as its compact JSON text. False with a message
// when the file is damaged.
bool ReadStandInRemoteValues(std::map<std::string, std::string>& values, std::string& error);

// The local stand-in. Events, purchases and the remote-config calls go to
// analytics/app_analytics.jsonl in the data folder. The service's values come from
// "remote_config.json" in the data folder when it exists (a JSON object: each member a key, a
// text value served as it is, any other value as its compact JSON text), so that a person can
// try a configuration; without the file it holds no values. Answers come some frames later.
class AppAnalyticsStandIn final : public IAppAnalytics, public IRemoteConfigService {
 public:
  static constexpr const char* RecordFile = "analytics/app_analytics.jsonl";
  static constexpr const char* RemoteValuesFile = "remote_config.json";

  struct Script {
    bool HasDefaultInstance = true;
    DependencyStatus Dependencies = DependencyStatus::Available;
    StandInAnswer DependencyAnswer = StandInAnswer::Answer;
    // Fail faults the fetch, Cancel cancels it, NeverAnswer leaves it pending.
    StandInAnswer FetchAnswer = StandInAnswer::Answer;
    // Fail makes LogEvent and LogPurchase throw.
    StandInAnswer EventAnswer = StandInAnswer::Answer;
    // Frames until the dependency check answers, and until a fetch does.
    int FramesToAnswer = 1;
    int FetchFramesToAnswer = 1;
  };

  AppAnalyticsStandIn() = default;
  explicit AppAnalyticsStandIn(Script script) : _script(script) {}
  Script& Scripted() { return _script; }

  bool HasDefaultInstance() const override { return _script.HasDefaultInstance; }
  AsyncOp<DependencyStatus> CheckAndFixDependenciesAsync() override;
  void LogEvent(std::string_view name, const std::vector<AppEventParameter>& parameters) override;
  void LogPurchase(const AppPurchaseEvent& purchase) override;
  IRemoteConfigService& RemoteConfig() override { return *this; }

  AsyncOp<> SetDefaultsAsync(const std::map<std::string, std::string>& defaults) override;
  AsyncOp<> SetConfigSettingsAsync(const RemoteConfigSettings& settings) override;
  AsyncOp<bool> FetchAndActivateAsync() override;
  std::string GetValue(std::string_view key) const override;

  int FetchCount() const { return _fetchCount; }
  int DependencyChecks() const { return _dependencyChecks; }
  const RemoteConfigSettings& Settings() const { return _settings; }
  const std::map<std::string, std::string>& Defaults() const { return _defaults; }

 private:
  Script _script;
  StandInRecord _record{RecordFile};
  std::map<std::string, std::string> _defaults;
  std::shared_ptr<std::map<std::string, std::string>> _active = std::make_shared<std::map<std::string, std::string>>();
  RemoteConfigSettings _settings;
  int _fetchCount = 0;
  int _dependencyChecks = 0;
};

}  // namespace platform::sdk
