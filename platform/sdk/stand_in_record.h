#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/codec/json.h"

namespace platform::sdk {

// How a stand-in answers: as the service would, with a failure (a throw for a plain call, a
// fault or a cancel for an asynchronous one), or never (the call is dropped and its operation
// stays pending), so that every path of its callers can be tried without a network.
enum class StandInAnswer { Answer, Fail, Cancel, NeverAnswer };
const char* StandInAnswerName(StandInAnswer answer);

// Runs `answer` after `frames` frames (in the next routine pass at the earliest), as an outside
// service's callbacks arrive later.
void AnswerAfterFrames(int frames, std::function<void()> answer);

// The process's instance of an outside service: the one a test set, else the stand-in, made on
// first use.
template <class Interface, class StandIn>
Interface& CurrentService(Interface* set) {
  static StandIn standIn;
  return set ? *set : standIn;
}

// What a scripted failure of a plain call throws.
class StandInFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One JSON line per call a stand-in receives, in its own file under analytics/ of the current
// data folder, with the game time of the call:
//   {"call":"LogEvent","time":1.5,"name":"session_start","params":{...}}
// Nothing clock-based beyond game time goes in, so two runs with the same seed write the same
// file. A file that cannot be written is logged once and the lines are dropped.
class StandInRecord {
 public:
  // Under the data folder, e.g. "analytics/app_analytics.jsonl".
  explicit StandInRecord(std::string relativePath);
  ~StandInRecord();
  StandInRecord(const StandInRecord&) = delete;
  StandInRecord& operator=(const StandInRecord&) = delete;

  // `fields` is an object; "call" and "time" are put first.
  void Write(std::string_view call, const codec::Json& fields = codec::Json::object());
  // The file in the current data folder.
  std::filesystem::path File() const;

 private:
  bool Open();

  std::string _relativePath;
  std::filesystem::path _openPath;
  std::FILE* _stream = nullptr;
  bool _failed = false;
};

}  // namespace platform::sdk
