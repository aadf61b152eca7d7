/*
 * Loads the outside services' keys and ids from JSON over built-in defaults and caches the result
 * for the process. Current calls Read when nothing is cached or the data folder differs from the
 * one last read. Read passes each known member through Take, which overwrites a default only with
 * a string.
 */
#include "platform/sdk/sdk_settings.h"

#include <filesystem>
#include <optional>

#include "platform/codec/files.h"
#include "platform/codec/json.h"
#include "platform/core/log.h"
#include "platform/engine/application.h"

namespace platform::sdk {

namespace {

constexpr std::size_t kMaxBytes = std::size_t{1} << 16;

std::optional<SdkSettings>& Cached() {
  static std::optional<SdkSettings> cached;
  return cached;
}
std::string& CachedFolder() {
  static std::string folder;
  return folder;
}

// An absent member leaves `value` alone without a warning; an empty string is still text and
// replaces the default.
void Take(const codec::Json& json, const char* key, std::string& value) {
  auto it = json.find(key);
  if (it == json.end()) return;
  if (it->is_string()) value = it->get<std::string>();
  else Log::Warning(std::string("[SdkSettings] ") + key + " is no text; its default is used");
}

}  // namespace

SdkSettings SdkSettings::Read(const std::string& path) {
  SdkSettings settings;
  const codec::FileReadResult file = codec::ReadTextFile(path, kMaxBytes);
  // A missing file is a normal case and returns silently, while an unreadable one warns below.
  if (file.status == codec::FileStatus::Missing) return settings;
  std::optional<codec::Json> json = file.ok() ? codec::TryParseJson(file.content, true) : std::nullopt;
  if (!json) {
    // The parser's message could quote the file: name the file only.
    Log::Warning(std::string("[SdkSettings] ") + FileName + " is unreadable or no JSON object; the defaults are used");
    return settings;
  }
  Take(*json, "JsonEventsApiKey", settings.JsonEventsApiKey);
  Take(*json, "AttributionApiKey", settings.AttributionApiKey);
  Take(*json, "AdPlatform", settings.AdPlatform);
  Take(*json, "AdRevenueSourceId", settings.AdRevenueSourceId);
  Take(*json, "MediationSdkKey", settings.MediationSdkKey);
  Take(*json, "BannerAdUnitId", settings.BannerAdUnitId);
  Take(*json, "InterstitialAdUnitId", settings.InterstitialAdUnitId);
  Take(*json, "RewardedAdUnitId", settings.RewardedAdUnitId);
  return settings;
}

const SdkSettings& SdkSettings::Current() {
  const std::string& folder = Application::PersistentDataPath();
  if (!Cached() || CachedFolder() != folder) {
    CachedFolder() = folder;
    Cached() = Read((std::filesystem::path(folder) / FileName).string());
  }
  return *Cached();
}

// The file is read again at the next Current. References that Current returned earlier point into
// this cache and must not be used after the reset.
void SdkSettings::Reload() { Cached().reset(); }

}  // namespace platform::sdk
