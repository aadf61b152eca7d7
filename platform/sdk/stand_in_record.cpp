#include "platform/sdk/stand_in_record.h"

#include <system_error>

#include "platform/core/log.h"
#include "platform/engine/application.h"
#include "platform/engine/routine.h"
#include "platform/engine/time.h"

namespace platform::sdk {

const char* StandInAnswerName(StandInAnswer answer) {
  switch (answer) {
    case StandInAnswer::Answer: return "Answer";
    case StandInAnswer::Fail: return "Fail";
    case StandInAnswer::Cancel: return "Cancel";
    case StandInAnswer::NeverAnswer: return "NeverAnswer";
  }
  return "Unknown";
}

namespace {
// Waits at least one frame: a count of 1, 0 or less gives one wait, 3 gives three.
Routine AnswerLater(int frames, std::function<void()> answer) {
  co_await NextFrame{};
  for (int i = 1; i < frames; ++i) co_await NextFrame{};
  answer();
}
}  // namespace

void AnswerAfterFrames(int frames, std::function<void()> answer) {
  StartRoutine(nullptr, AnswerLater(frames, std::move(answer)));
}

StandInRecord::StandInRecord(std::string relativePath) : _relativePath(std::move(relativePath)) {}

StandInRecord::~StandInRecord() {
  if (_stream) std::fclose(_stream);
}

std::filesystem::path StandInRecord::File() const {
  return std::filesystem::path(Application::PersistentDataPath()) / _relativePath;
}

bool StandInRecord::Open() {
  const std::filesystem::path file = File();
  // The data folder can change between runs of one process (tests): follow it.
  if (_stream && file == _openPath) return true;
  if (_stream) std::fclose(_stream);
  _stream = nullptr;
  // A path that failed is not tried again, which keeps the warning to one; a different path clears
  // the flag and gets a fresh try.
  if (_failed && file == _openPath) return false;
  _openPath = file;
  _failed = false;
  std::error_code error;
  // The error code is not examined, because a folder that could not be made shows up as a failed
  // fopen below.
  std::filesystem::create_directories(file.parent_path(), error);
  _stream = std::fopen(file.c_str(), "ab");
  if (!_stream) {
    _failed = true;
    Log::Warning("[StandIn] cannot write " + file.string() + "; calls are not recorded");
  }
  return _stream != nullptr;
}

void StandInRecord::Write(std::string_view call, const codec::Json& fields) {
  if (!Open()) return;
  codec::Json line = codec::Json::object();
  line["call"] = std::string(call);
  line["time"] = Time::GameTime();
  // Copied last, so a field named "call" or "time" would replace the value set above.
  if (fields.is_object())
    for (const auto& [key, value] : fields.items()) line[key] = value;
  const std::string text = codec::DumpCompact(line) + "\n";
  // Flushed per line, so that a reader sees each call as soon as it is made.
  if (std::fwrite(text.data(), 1, text.size(), _stream) != text.size() || std::fflush(_stream) != 0) {
    Log::Warning("[StandIn] cannot write " + _openPath.string() + "; calls are not recorded");
    // With the stream closed and the path marked failed, later writes to it stop in Open.
    std::fclose(_stream);
    _stream = nullptr;
    _failed = true;
  }
}

}  // namespace platform::sdk
