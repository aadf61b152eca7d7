#pragma once

#include <optional>
#include <string>

namespace KV::Lumo::SaveSystem {

inline namespace Enum {

enum class CompressionType { None = 0, Gzip = 1 };
enum class SecurityType { None = 0, Aes = 1, Base64 = 2 };

}  // namespace Enum

inline namespace Core {

// How one root is encoded on the disk.
struct SaveSettings {
  SaveSystem::SecurityType SecurityType = SaveSystem::SecurityType::None;
  SaveSystem::CompressionType CompressionType = SaveSystem::CompressionType::None;
  // Needed by Aes only; it comes from the root's owner, the library has no password of its own.
  std::optional<std::string> Password;
};

// Process-wide settings of the library.
class SaveGlobalSettings {
 public:
  // The application's persistent data folder unless set; follows that folder when it moves.
  static std::string StorageLocation();
  static void SetStorageLocation(std::string path);
  // Back to following the application's persistent data folder.
  static void ResetStorageLocation();
};

}  // namespace Core

}  // namespace KV::Lumo::SaveSystem
