#include "foundation/save/local_storage.h"

#include "foundation/save/save_settings.h"

namespace KV::Lumo::SaveSystem {
namespace {

namespace files = platform::codec;

bool StaysInFolder(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool EnsureFolder() { return files::CreateDirectories(LocalStorage::BasePath()); }

}  // namespace

std::string LocalStorage::BasePath() { return files::JoinPath(SaveGlobalSettings::StorageLocation(), FolderName); }

std::string LocalStorage::FilePath(std::string_view filename, bool includesExtension) {
  std::string name(filename);
  if (!includesExtension) name += Extension;
  if (!StaysInFolder(name)) return {};
  return files::JoinPath(BasePath(), name);
}

platform::codec::FileWriteResult LocalStorage::WriteString(std::string_view filename, bool includesExtension,
                                                           std::string_view value) {
  const std::string path = FilePath(filename, includesExtension);
  if (path.empty()) return {false, "file name '" + std::string(filename) + "' leaves the save folder", {}};
  std::string error;
  if (!files::CreateDirectories(BasePath(), &error)) return {false, error, {}};
  return files::ReplaceFileAtomically(path, value);
}

bool LocalStorage::SaveString(std::string_view filename, bool includesExtension, std::string_view value) {
  return WriteString(filename, includesExtension, value).ok;
}

bool LocalStorage::SaveBytes(std::string_view filename, bool includesExtension, const std::vector<std::uint8_t>& bytes) {
  return SaveString(filename, includesExtension,
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

platform::codec::FileReadResult LocalStorage::ReadString(std::string_view filename, bool includesExtension) {
  const std::string path = FilePath(filename, includesExtension);
  if (path.empty()) {
    return {files::FileStatus::Unreadable, {}, "file name '" + std::string(filename) + "' leaves the save folder", {}};
  }
  EnsureFolder();
  return files::ReadTextFile(path, MaxRootBytes);
}

platform::codec::FileStamp LocalStorage::Stamp(std::string_view filename, bool includesExtension) {
  const std::string path = FilePath(filename, includesExtension);
  if (path.empty()) return {};
  return files::StampOf(path);
}

void LocalStorage::RemoveStaleTemporaries(std::string_view filename, bool includesExtension) {
  const std::string path = FilePath(filename, includesExtension);
  if (!path.empty()) files::RemoveStaleTemporaries(path);
}

std::optional<std::string> LocalStorage::LoadString(std::string_view filename, bool includesExtension) {
  auto result = ReadString(filename, includesExtension);
  if (!result.ok()) return std::nullopt;
  return std::move(result.content);
}

std::optional<std::vector<std::uint8_t>> LocalStorage::LoadBytes(std::string_view filename, bool includesExtension) {
  const std::string path = FilePath(filename, includesExtension);
  if (path.empty()) return std::nullopt;
  EnsureFolder();
  const auto result = files::ReadBinaryFile(path, MaxRootBytes);
  if (!result.ok()) return std::nullopt;
  return std::vector<std::uint8_t>(result.content.begin(), result.content.end());
}

bool LocalStorage::Exists(std::string_view filename, bool includesExtension) {
  const std::string path = FilePath(filename, includesExtension);
  return !path.empty() && files::FileExists(path);
}

void LocalStorage::Delete(std::string_view filename, bool includesExtension) {
  const std::string path = FilePath(filename, includesExtension);
  if (path.empty()) return;
  EnsureFolder();
  files::DeleteFile(path);
}

std::vector<std::string> LocalStorage::Files(bool includeExtensions) {
  EnsureFolder();
  std::vector<std::string> names = files::ListFiles(BasePath(), std::string("*") + Extension);
  if (!includeExtensions) {
    const std::size_t extension = std::string_view(Extension).size();
    for (auto& name : names) name.resize(name.size() - extension);
  }
  return names;
}

}  // namespace KV::Lumo::SaveSystem
