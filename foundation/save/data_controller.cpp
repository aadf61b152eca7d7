#include "foundation/save/data_controller.h"

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string_view>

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

std::string ReasonOf(const SaveException& error) {
  std::string reason = error.what();
  if (const std::string inner = error.InnerMessage(); !inner.empty()) reason += " (" + inner + ")";
  return reason;
}

}  // namespace

bool IsReadFailure(const SaveException& error) { return std::string_view(error.what()) == SaveErrors::FailedToLoadFile; }

void LogUnreadRoot(const std::string& root, const SaveException& error) {
  platform::Log::Error("Save root '" + root + "' could not be read: " + ReasonOf(error) +
                       "; the file is left as it is and this run goes on from the default state, which is not saved over it");
}

void LogUnwrittenFirstState(const std::string& root, const SaveException& error) {
  platform::Log::Error("Save root '" + root + "' could not be written: " + ReasonOf(error) +
                       "; going on with the state in memory, the next save tries again");
}

void RefuseToWriteOverUnreadRoot(const std::string& root) {
  throw SaveException(SaveErrors::FailedToLoadFile,
                      std::make_exception_ptr(std::runtime_error(
                          "save root '" + root + "' was not read in this run; it is not written over")));
}

void SetAsideUnreadableRoot(const std::string& root, const SaveException& error) {
  const std::string reason = ReasonOf(error);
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
