#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/files.h"

namespace KV::Lumo::SaveSystem {

inline namespace Storage {

// The files of the save folder, "QuickSave" inside the storage location. Never throws: failures
// come back as false or none. A file name without `includesExtension` gets ".json".
// Names must stay inside the folder: one with a path separator, or "." or "..", fails.
class LocalStorage {
 public:
  static constexpr const char* FolderName = "QuickSave";
  static constexpr const char* Extension = ".json";
  // A root file, or the JSON text decoded from it, may not be larger: the account is some tens of
  // kilobytes, and a file of hundreds of megabytes would be read and parsed again on every save.
  static constexpr std::size_t MaxRootBytes = std::size_t{16} << 20;

  static std::string BasePath();
  // Where the file is; empty for a name that would leave the folder.
  static std::string FilePath(std::string_view filename, bool includesExtension);

  // Both replace the file atomically: a failed write leaves the old file as it was.
  static bool SaveString(std::string_view filename, bool includesExtension, std::string_view value);
  // The same write, with the reason when it fails.
  static platform::codec::FileWriteResult WriteString(std::string_view filename, bool includesExtension,
                                                      std::string_view value);
  static bool SaveBytes(std::string_view filename, bool includesExtension, const std::vector<std::uint8_t>& bytes);

  // None when the file is missing or cannot be read.
  static std::optional<std::string> LoadString(std::string_view filename, bool includesExtension);
  static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view filename, bool includesExtension);
  // The same read, telling a missing file from one that is there but cannot be read (a file of
  // more than MaxRootBytes among them).
  static platform::codec::FileReadResult ReadString(std::string_view filename, bool includesExtension);
  // The file as it is now, to tell later whether someone else has written it.
  static platform::codec::FileStamp Stamp(std::string_view filename, bool includesExtension);
  // Deletes what interrupted writes of the file left behind.
  static void RemoveStaleTemporaries(std::string_view filename, bool includesExtension);

  static bool Exists(std::string_view filename, bool includesExtension);
  static void Delete(std::string_view filename, bool includesExtension);
  // The ".json" files of the folder, sorted.
  static std::vector<std::string> Files(bool includeExtensions);
};

}  // namespace Storage

}  // namespace KV::Lumo::SaveSystem
