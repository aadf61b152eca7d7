#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/save/save_settings.h"

namespace KV::Lumo::SaveSystem {

inline namespace Utils {

// Single files in the save folder outside the root scheme; names are taken as given, extension
// included. Text goes through the same compression and security steps as roots.
class SaveRaw {
 public:
  // Throw SaveException: "Compression failed", "Encryption failed" or "Failed to write to file".
  static void SaveString(std::string_view filename, std::string_view content);
  static void SaveString(std::string_view filename, std::string_view content, const SaveSettings& settings);
  static void SaveBytes(std::string_view filename, const std::vector<std::uint8_t>& bytes);

  // Throw SaveException: "Failed to load file", "Decryption failed" or "Decompression failed".
  static std::string LoadString(std::string_view filename);
  static std::string LoadString(std::string_view filename, const SaveSettings& settings);
  static std::vector<std::uint8_t> LoadBytes(std::string_view filename);

  static void Delete(std::string_view filename);
  static bool Exists(std::string_view filename);
  // The root names of the folder, without extension.
  static std::vector<std::string> GetAllFiles();
};

}  // namespace Utils

}  // namespace KV::Lumo::SaveSystem
