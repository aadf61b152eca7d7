#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The player's stored settings: int, float and string values by key, kept in one JSON file
// ("settings.json") in the persistent data folder. Read from the file on first use; written
// only by Save. A value read as another type than it was stored with gives the default.
class StoredSettings {
 public:
  static constexpr const char* FileName = "settings.json";
  // A larger file is ignored like a damaged one.
  static constexpr std::size_t MaxFileBytes = std::size_t{1} << 20;

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Replaces the file atomically; false (and an error log) when it cannot be written.
  static bool Save();
  // Forgets unsaved changes; the next use reads the file again (from the current data folder).
  static void Reload();

  static std::string FilePath();
};

}  // namespace platform
