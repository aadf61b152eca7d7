#include "platform/engine/stored_settings.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/codec/files.h"
#include "platform/codec/json.h"
#include "platform/engine/application.h"
#include "platform/core/log.h"

namespace platform {
namespace {

using codec::Json;

std::optional<Json>& Cache() {
  static std::optional<Json> values;
  return values;
}

Json& Values() {
  auto& cache = Cache();
  if (cache) return *cache;
  cache = Json::object();
  const std::string path = StoredSettings::FilePath();
  codec::RemoveStaleTemporaries(path);
  // Regular files only (never a FIFO or a device in its place), and no more than settings take.
  const auto file = codec::ReadTextFile(path, StoredSettings::MaxFileBytes);
  if (file.status == codec::FileStatus::Unreadable) {
    Log::Error("[StoredSettings] cannot read " + path + ": " + file.error);
  } else if (file.ok() && !file.content.empty()) {
    std::string error;
    if (auto parsed = codec::TryParseJson(file.content, true, &error)) {
      cache = std::move(*parsed);
    } else {
      Log::Error("[StoredSettings] ignoring damaged " + path + ": " + error);
    }
  }
  return *cache;
}

const Json* Find(std::string_view key) {
  const Json& values = Values();
  const auto it = values.find(key);
  return it == values.end() ? nullptr : &*it;
}

void Put(std::string_view key, Json value) {
  Json& values = Values();
  const auto it = values.find(key);
  if (it != values.end()) {
    *it = std::move(value);
  } else {
    values.emplace(std::string(key), std::move(value));
  }
}

}  // namespace

std::string StoredSettings::FilePath() { return codec::JoinPath(Application::PersistentDataPath(), FileName); }

int StoredSettings::GetInt(std::string_view key, int defaultValue) {
  const Json* value = Find(key);
  if (!value || !value->is_number_integer()) return defaultValue;
  // A whole number beyond an int is no int either.
  if (value->is_number_unsigned()) {
    const auto number = value->get<std::uint64_t>();
    return number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(number)
                                                                               : defaultValue;
  }
  const auto number = value->get<std::int64_t>();
  return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
             ? static_cast<int>(number)
             : defaultValue;
}

void StoredSettings::SetInt(std::string_view key, int value) { Put(key, value); }

float StoredSettings::GetFloat(std::string_view key, float defaultValue) {
  const Json* value = Find(key);
  if (!value || !value->is_number_float()) return defaultValue;
  return static_cast<float>(value->get<double>());
}

void StoredSettings::SetFloat(std::string_view key, float value) {
  // Kept as a float number even when integral, so that its type survives the file.
  Put(key, Json(codec::FloatToJsonNumber(value)));
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) {
  const Json* value = Find(key);
  if (!value || !value->is_string()) return std::string(defaultValue);
  return value->get<std::string>();
}

void StoredSettings::SetString(std::string_view key, std::string_view value) { Put(key, Json(std::string(value))); }

bool StoredSettings::HasKey(std::string_view key) { return Find(key) != nullptr; }

void StoredSettings::DeleteKey(std::string_view key) { codec::Remove(Values(), key); }

void StoredSettings::DeleteAll() { Values() = Json::object(); }

bool StoredSettings::Save() {
  const Json& values = Values();
  std::string error;
  if (!codec::CreateDirectories(Application::PersistentDataPath(), &error)) {
    Log::Error("[StoredSettings] " + error);
    return false;
  }
  std::string text;
  try {
    text = codec::DumpIndented(values);
  } catch (const std::exception& e) {
    Log::Error(std::string("[StoredSettings] cannot write the settings: ") + e.what());
    return false;
  }
  const auto written = codec::ReplaceFileAtomically(FilePath(), text);
  if (!written.ok) {
    Log::Error("[StoredSettings] " + written.error);
    return false;
  }
  return true;
}

void StoredSettings::Reload() { Cache().reset(); }

}  // namespace platform
