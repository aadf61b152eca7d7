#include "services/remote_config/remote_config_utils.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/codec/json.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"

namespace Kordel::Script::RemoteConfig {

namespace {

using platform::codec::Json;
constexpr const char* kPrefix = "[RemoteConfigDataController] ";

std::optional<float> Seconds(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  const double seconds = value.get<double>();
  if (!std::isfinite(seconds) || seconds < 0 || seconds > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(seconds);
}

std::optional<bool> Flag(const Json& value) {
  if (!value.is_boolean()) return std::nullopt;
  return value.get<bool>();
}

std::optional<int> MapId(const Json& value) {
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    const std::int64_t id = value.get<std::int64_t>();
    if (id >= std::numeric_limits<int>::min() && id <= std::numeric_limits<int>::max()) return static_cast<int>(id);
    return std::nullopt;
  }
  if (value.is_number_unsigned()) {
    const std::uint64_t id = value.get<std::uint64_t>();
    if (id <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(id);
  }
  return std::nullopt;
}

std::optional<std::optional<std::string>> VariantOf(const Json& value) {
  if (value.is_null()) return std::optional<std::string>();
  if (value.is_string()) return std::optional<std::string>(value.get<std::string>());
  return std::nullopt;
}

// Takes the member when it reads, else keeps the default's field and says so.
template <class T, class Read>
void Member(const Json& object, const char* name, T& field, const T& fallback, Read read) {
  auto it = object.find(name);
  if (it == object.end()) return;
  if (auto value = read(*it)) {
    field = std::move(*value);
    return;
  }
  field = fallback;
  platform::Log::Error(std::string(kPrefix) + "Remote Config field " + name + " is malformed (" +
                       platform::codec::DumpCompact(*it) + "); its default is kept.");
}

}  // namespace

RemoteConfigRoot RemoteConfigUtils::Parse(std::string_view json, const RemoteConfigRoot& defaultRoot,
                                          ParseOutcome* outcome) {
  auto report = [outcome](ParseOutcome value) {
    if (outcome) *outcome = value;
  };
  if (json.empty()) {
    platform::Log::Warning("Remote Config was empty or not found. Using default config.");
    report(ParseOutcome::Empty);
    return defaultRoot;
  }
  std::string error;
  std::optional<Json> document = platform::codec::TryParseJson(json, false, &error);
  if (document && !document->is_object()) {
    error = std::string("the value is ") + platform::codec::KindName(*document) + ", not an object";
    document.reset();
  }
  if (!document) {
    platform::Log::Error(std::string(kPrefix) + "Failed to parse remote config: " + error + "\nJSON: " +
                         std::string(json) + ". Using default config.");
    report(ParseOutcome::Failed);
    return defaultRoot;
  }
  RemoteConfigRoot root;
  const Json& object = *document;
  const RemoteConfigRoot& d = defaultRoot;
  Member(object, "InterstitialInterval", root.InterstitialInterval, d.InterstitialInterval, Seconds);
  Member(object, "AdsTimingInFirstSession", root.AdsTimingInFirstSession, d.AdsTimingInFirstSession, Seconds);
  Member(object, "UseAdsInFirstSession", root.UseAdsInFirstSession, d.UseAdsInFirstSession, Flag);
  Member(object, "SelectedMapId", root.SelectedMapId, d.SelectedMapId, MapId);
  Member(object, "UseJumpMomentum", root.UseJumpMomentum, d.UseJumpMomentum, Flag);
  Member(object, "Variant", root.Variant, d.Variant, VariantOf);
  ShowDebug(root, std::string(kPrefix) + "Remote Config Data: ");
  report(ParseOutcome::Parsed);
  return root;
}

std::string RemoteConfigUtils::ToJson(const RemoteConfigRoot& root) {
  Json json = Json::object();
  json["InterstitialInterval"] = platform::codec::FloatToJsonNumber(root.InterstitialInterval);
  json["AdsTimingInFirstSession"] = platform::codec::FloatToJsonNumber(root.AdsTimingInFirstSession);
  json["UseAdsInFirstSession"] = root.UseAdsInFirstSession;
  json["SelectedMapId"] = root.SelectedMapId;
  json["UseJumpMomentum"] = root.UseJumpMomentum;
  json["Variant"] = root.Variant ? Json(*root.Variant) : Json(nullptr);
  return platform::codec::DumpCompact(json);
}

void RemoteConfigUtils::ShowDebug(const RemoteConfigRoot& root, std::string_view desc) {
  using platform::Format;
  auto flag = [](bool value) { return std::string(value ? "True" : "False"); };
  platform::Log::Info(Format("{0} - InterstitialInterval: {1}", std::string(desc), root.InterstitialInterval) +
                      Format(" AdsTimingInFirstSession: {0}", root.AdsTimingInFirstSession) +
                      Format(" UseAdsInFirstSession: {0}", flag(root.UseAdsInFirstSession)) +
                      Format(" SelectedMapName: {0}", root.SelectedMapId) +
                      Format(" UseJumpMomentum: {0}", flag(root.UseJumpMomentum)) + "Variant: " +
                      root.Variant.value_or(""));
}

}  // namespace Kordel::Script::RemoteConfig
