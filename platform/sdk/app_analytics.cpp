#include "platform/sdk/app_analytics.h"

#include <filesystem>

#include "platform/codec/files.h"
#include "platform/engine/application.h"

namespace platform::sdk {

namespace {
IAppAnalytics* g_analytics = nullptr;
// A configuration file is a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxRemoteValuesBytes = std::size_t{1} << 20;
}  // namespace

IAppAnalytics& AppAnalytics() { return CurrentService<IAppAnalytics, AppAnalyticsStandIn>(g_analytics); }
void SetAppAnalytics(IAppAnalytics* analytics) { g_analytics = analytics; }

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

AsyncOp<DependencyStatus> AppAnalyticsStandIn::CheckAndFixDependenciesAsync() {
  ++_dependencyChecks;
  _record.Write("CheckAndFixDependencies");
  AsyncOp<DependencyStatus> op;
  const Script script = _script;
  if (script.DependencyAnswer == StandInAnswer::NeverAnswer) return op;
  AnswerAfterFrames(script.FramesToAnswer, [op, script] {
    if (script.DependencyAnswer == StandInAnswer::Fail) op.Fail("dependency check failed (scripted)");
    else if (script.DependencyAnswer == StandInAnswer::Cancel) op.Cancel();
    else op.Complete(script.Dependencies);
  });
  return op;
}

void AppAnalyticsStandIn::LogEvent(std::string_view name, const std::vector<AppEventParameter>& parameters) {
  if (_script.EventAnswer == StandInAnswer::Fail) throw StandInFailure("app analytics: LogEvent failed (scripted)");
  if (_script.EventAnswer == StandInAnswer::NeverAnswer) return;
  codec::Json params = codec::Json::object();
  for (const auto& parameter : parameters)
    params[parameter.Name] = parameter.Number ? codec::Json(*parameter.Number) : codec::Json(parameter.Value);
  _record.Write("LogEvent", {{"name", std::string(name)}, {"params", std::move(params)}});
}

void AppAnalyticsStandIn::LogPurchase(const AppPurchaseEvent& purchase) {
  if (_script.EventAnswer == StandInAnswer::Fail) throw StandInFailure("app analytics: LogPurchase failed (scripted)");
  if (_script.EventAnswer == StandInAnswer::NeverAnswer) return;
  _record.Write("LogPurchase", {{"currency", purchase.Currency},
                                {"value", purchase.Value},
                                {"transaction_id", purchase.TransactionId},
                                {"item_id", purchase.ItemId},
                                {"item_name", purchase.ItemName},
                                {"quantity", purchase.Quantity},
                                {"affiliation", purchase.Affiliation}});
}

AsyncOp<> AppAnalyticsStandIn::SetDefaultsAsync(const std::map<std::string, std::string>& defaults) {
  _defaults = defaults;
  codec::Json values = codec::Json::object();
  for (const auto& [key, value] : defaults) values[key] = value;
  _record.Write("SetDefaults", {{"defaults", std::move(values)}});
  AsyncOp<> op;
  AnswerAfterFrames(1, [op] { op.Complete(); });
  return op;
}

AsyncOp<> AppAnalyticsStandIn::SetConfigSettingsAsync(const RemoteConfigSettings& settings) {
  _settings = settings;
  _record.Write("SetConfigSettings", {{"minimum_fetch_interval_ms", settings.MinimumFetchIntervalInMilliseconds},
                                      {"fetch_timeout_ms", settings.FetchTimeoutInMilliseconds}});
  AsyncOp<> op;
  AnswerAfterFrames(1, [op] { op.Complete(); });
  return op;
}

bool ReadStandInRemoteValues(std::map<std::string, std::string>& values, std::string& error) {
  const std::string path = (std::filesystem::path(Application::PersistentDataPath()) / AppAnalyticsStandIn::RemoteValuesFile).string();
  const codec::FileReadResult file = codec::ReadTextFile(path, kMaxRemoteValuesBytes);
  if (file.status == codec::FileStatus::Missing) return true;
  if (!file.ok()) {
    error = std::string(AppAnalyticsStandIn::RemoteValuesFile) + " cannot be read: " + (file.tooLarge ? "too large" : file.error);
    return false;
  }
  std::string parseError;
  auto json = codec::TryParseJson(file.content, true, &parseError);
  if (!json) {
    error = std::string(AppAnalyticsStandIn::RemoteValuesFile) + ": " + parseError;
    return false;
  }
  for (const auto& [key, value] : json->items())
    values[key] = value.is_string() ? value.get<std::string>() : codec::DumpCompact(value);
  return true;
}

AsyncOp<bool> AppAnalyticsStandIn::FetchAndActivateAsync() {
  ++_fetchCount;
  _record.Write("FetchAndActivate", {{"answer", StandInAnswerName(_script.FetchAnswer)}});
  AsyncOp<bool> op;
  const StandInAnswer answer = _script.FetchAnswer;
  if (answer == StandInAnswer::NeverAnswer) return op;
  // The answer may come after this stand-in is gone: it writes to the shared values only.
  AnswerAfterFrames(_script.FetchFramesToAnswer, [active = _active, op, answer] {
    if (answer == StandInAnswer::Cancel) return op.Cancel();
    if (answer == StandInAnswer::Fail) return op.Fail("fetch failed (scripted): no network", "at FetchAndActivate");
    std::map<std::string, std::string> values;
    std::string error;
    if (!ReadStandInRemoteValues(values, error)) return op.Fail(error, "at FetchAndActivate");
    const bool changed = values != *active;
    *active = std::move(values);
    op.Complete(changed);
  });
  return op;
}

std::string AppAnalyticsStandIn::GetValue(std::string_view key) const {
  const std::string name(key);
  if (auto it = _active->find(name); it != _active->end()) return it->second;
  if (auto it = _defaults.find(name); it != _defaults.end()) return it->second;
  return {};
}

}  // namespace platform::sdk
