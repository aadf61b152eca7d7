#include "foundation/save/data_controller.h"

#include <chrono>
#include <ctime>

#include "foundation/save/local_storage.h"
#include "platform/codec/files.h"

namespace KV::Lumo::SaveSystem::detail {
namespace {

// Only names a file; game logic never sees this time.
std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof(text), "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

void SetAsideUnreadableRoot(const std::string& root, const SaveException& error) {
  std::string reason = error.what();
  if (const std::string inner = error.InnerMessage(); !inner.empty()) reason += " (" + inner + ")";
  const std::string from = LocalStorage::FilePath(root, false);
  const std::string base = root + ".corrupt-" + UtcStamp();
  std::string name = base;
  for (int attempt = 2; platform::codec::FileExists(platform::codec::JoinPath(LocalStorage::BasePath(), name));
       ++attempt) {
    name = base + "-" + std::to_string(attempt);
  }
  const auto moved = platform::codec::MoveFile(from, platform::codec::JoinPath(LocalStorage::BasePath(), name));
  if (moved.ok) {
    platform::Log::Error("Save root '" + root + "' could not be read back: " + reason + "; kept as '" + name +
                         "', starting from the default state");
  } else {
    platform::Log::Error("Save root '" + root + "' could not be read back: " + reason +
                         "; it could not be set aside either (" + moved.error + "), starting from the default state");
  }
}

}  // namespace KV::Lumo::SaveSystem::detail
