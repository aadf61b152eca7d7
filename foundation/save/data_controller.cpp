#include "foundation/save/data_controller.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "foundation/save/local_storage.h"
#include "platform/codec/files.h"
#include "platform/core/clock.h"
#include "platform/core/date_time.h"

namespace KV::Lumo::SaveSystem::detail {
namespace {

// Only names a file, in an order that sorts by time.
std::string UtcStamp() {
  std::string stamp = platform::Clock::Current().UtcNow().ToIsoString().substr(0, 19);  // yyyy-MM-ddTHH:mm:ss
  std::erase_if(stamp, [](char c) { return c == '-' || c == ':'; });
  return stamp + "Z";
}

// Deletes all but the newest kKeptUnreadableCopies set-aside copies of the root.
void PruneSetAsideCopies(const std::string& root) {
  const std::string prefix = root + ".corrupt-";
  std::vector<std::string> copies;
  for (auto& name : platform::codec::ListFiles(LocalStorage::BasePath(), "*")) {
    if (name.compare(0, prefix.size(), prefix) == 0) copies.push_back(std::move(name));
  }
  // The stamp sorts by time, and a copy of the same second gets "-2", "-3", ... after it.
  auto attemptOf = [&](const std::string& name) {
    const auto dash = name.find('-', prefix.size());
    return dash == std::string::npos ? 1 : std::atoi(name.c_str() + dash + 1);
  };
  std::sort(copies.begin(), copies.end(), [&](const std::string& a, const std::string& b) {
    const std::string_view stampA = std::string_view(a).substr(0, a.find('-', prefix.size()));
    const std::string_view stampB = std::string_view(b).substr(0, b.find('-', prefix.size()));
    if (stampA != stampB) return stampA < stampB;
    return attemptOf(a) < attemptOf(b);
  });
  const std::size_t keep = static_cast<std::size_t>(kKeptUnreadableCopies);
  for (std::size_t i = 0; i + keep < copies.size(); ++i) {
    platform::codec::DeleteFile(platform::codec::JoinPath(LocalStorage::BasePath(), copies[i]));
  }
}

}  // namespace

std::string DescribeFailure(const SaveException& error) {
  std::string reason = error.what();
  if (const std::string inner = error.InnerMessage(); !inner.empty()) reason += " (" + inner + ")";
  return reason;
}

bool IsReadFailure(const SaveException& error) { return std::string_view(error.what()) == SaveErrors::FailedToLoadFile; }

void LogUnreadRoot(const std::string& root, const SaveException& error) {
  platform::Log::Error("Save root '" + root + "' could not be read: " + DescribeFailure(error) +
                       "; the file is left as it is and this run goes on from the default state, which is not saved over it");
}

void LogUnwrittenFirstState(const std::string& root, const SaveException& error) {
  platform::Log::Error("Save root '" + root + "' could not be written: " + DescribeFailure(error) +
                       "; going on with the state in memory, the next save tries again");
}

void RefuseToWriteOverUnreadRoot(const std::string& root) {
  throw SaveException(SaveErrors::FailedToLoadFile,
                      std::make_exception_ptr(std::runtime_error(
                          "save root '" + root + "' was not read in this run; it is not written over")));
}

void SetAsideUnreadableRoot(const std::string& root, const SaveException& error) {
  const std::string reason = DescribeFailure(error);
  const std::string from = LocalStorage::FilePath(root, false);
  const std::string base = root + ".corrupt-" + UtcStamp();
  std::string name = base;
  for (int attempt = 2; platform::codec::FileExists(platform::codec::JoinPath(LocalStorage::BasePath(), name));
       ++attempt) {
    name = base + "-" + std::to_string(attempt);
  }
  const auto moved = platform::codec::MoveFile(from, platform::codec::JoinPath(LocalStorage::BasePath(), name));
  if (moved.ok) {
    PruneSetAsideCopies(root);
    platform::Log::Error("Save root '" + root + "' could not be read back: " + reason + "; kept as '" + name +
                         "', starting from the default state");
  } else {
    platform::Log::Error("Save root '" + root + "' could not be read back: " + reason +
                         "; it could not be set aside either (" + moved.error + "), starting from the default state");
  }
}

SaveWriter RootMemory::WriterFor(const std::string& root, const SaveSettings& settings, std::string_view key) {
  if (valid_) {
    valid_ = false;
    const std::string path = LocalStorage::FilePath(root, false);
    if (path == path_ && LocalStorage::Stamp(root, false) == stamp_) {
      return SaveWriter::CreateFrom(root, settings, std::move(others_));
    }
  }
  return SaveWriter::CreateReplacing(root, settings, key);
}

void RootMemory::Remember(SaveBase& source, const std::string& root, std::string_view key) {
  valid_ = source._stamp.exists;
  if (!valid_) return;
  path_ = LocalStorage::FilePath(root, false);
  stamp_ = source._stamp;
  others_ = std::move(source._items);
  platform::codec::Remove(others_, key);
}

}  // namespace KV::Lumo::SaveSystem::detail
