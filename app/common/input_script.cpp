/*
 * Turns the text of an input script into events in frame order and hands them out frame by frame.
 * LoadInputScript opens the file and leaves the rest to ParseInputScript, which cuts comments,
 * splits each line into words and has ParseLine check them; the first malformed line ends the
 * parse with no script at all. InputScriptDevice then walks the sorted entries with a cursor and
 * its own frame count, so it relies on being drained once per frame.
 */
#include "app/common/input_script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/input/key_code.h"

namespace ascendo::app {

namespace {

using platform::input::InputEvent;
using platform::input::KeyCode;

// Compares against the exact spelling KeyName gives, so case matters. The scan starts at 1, which
// leaves the key code 0 out of reach of a script.
std::optional<KeyCode> KeyFromName(const std::string& name) {
  for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
    auto key = static_cast<KeyCode>(i);
    if (platform::input::KeyName(key) == name) return key;
  }
  return std::nullopt;
}

// The sign is refused up front because strtoll would accept one, so even "+5" and "-0" fail. "1.5"
// fails at the end check: strtoll stops at the dot.
std::optional<long long> WholeNumber(const std::string& text, long long max) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  char* end = nullptr;
  // strtoll reports overflow through errno and does not clear it on success, so a stale error
  // would fail a good number.
  errno = 0;
  long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value > max) return std::nullopt;
  return value;
}

std::optional<float> Number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  double value = std::strtod(text.c_str(), &end);
  // strtod also reads "nan" and "inf", hence the finite check. The 1e9 bound keeps the value well
  // within what the cast to float can hold.
  if (errno != 0 || *end != '\0' || !std::isfinite(value) || std::fabs(value) > 1e9) return std::nullopt;
  return static_cast<float>(value);
}

// One event from the words of a line (comment removed), or the reason it is malformed.
std::optional<InputScript::Entry> ParseLine(const std::vector<std::string>& words, std::string& why) {
  InputScript::Entry entry;
  // words[0] exists because ParseInputScript skips lines without words.
  auto frame = WholeNumber(words[0], 100'000'000);
  if (!frame) {
    why = "the frame \"" + words[0] + "\" is not a whole number from 0";
    return std::nullopt;
  }
  entry.frame = *frame;
  InputEvent& e = entry.event;
  // A line with a frame alone gets an empty kind and falls through to the unknown-event error.
  const std::string kind = words.size() > 1 ? words[1] : "";
  if (kind == "key") {
    if (words.size() != 4) {
      why = "expected: <frame> key <KeyName> down|up";
      return std::nullopt;
    }
    auto key = KeyFromName(words[2]);
    if (!key) {
      why = "unknown key \"" + words[2] + "\"";
      return std::nullopt;
    }
    if (words[3] != "down" && words[3] != "up") {
      why = "a key goes \"down\" or \"up\", not \"" + words[3] + "\"";
      return std::nullopt;
    }
    e.kind = InputEvent::Kind::Key;
    e.key = *key;
    e.pressed = words[3] == "down";
  } else if (kind == "touch") {
    if (words.size() != 6) {
      why = "expected: <frame> touch <id> began|moved|ended <x> <y>";
      return std::nullopt;
    }
    auto id = WholeNumber(words[2], 31);
    if (!id) {
      why = "the finger id \"" + words[2] + "\" is not a whole number from 0 to 31";
      return std::nullopt;
    }
    if (words[3] == "began") e.kind = InputEvent::Kind::TouchDown;
    else if (words[3] == "moved") e.kind = InputEvent::Kind::TouchMove;
    else if (words[3] == "ended") e.kind = InputEvent::Kind::TouchUp;
    else {
      why = "a touch is \"began\", \"moved\" or \"ended\", not \"" + words[3] + "\"";
      return std::nullopt;
    }
    auto x = Number(words[4]);
    auto y = Number(words[5]);
    if (!x || !y) {
      why = "the touch position is not two numbers";
      return std::nullopt;
    }
    e.id = static_cast<int>(*id);
    e.position = {*x, *y};
  } else if (kind == "axis") {
    if (words.size() != 4) {
      why = "expected: <frame> axis <AxisName> <value>";
      return std::nullopt;
    }
    auto value = Number(words[3]);
    if (!value) {
      why = "the axis value \"" + words[3] + "\" is not a number";
      return std::nullopt;
    }
    e.kind = InputEvent::Kind::Axis;
    // Unlike a key name, the axis name is taken as written, without a lookup.
    e.name = words[2];
    e.value = *value;
  } else {
    why = "unknown event \"" + kind + "\" (key, touch or axis)";
    return std::nullopt;
  }
  return entry;
}

}  // namespace

std::optional<InputScript> ParseInputScript(std::istream& in, InputScriptError& error) {
  InputScript script;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so an error gives the line's place in
    // the whole text.
    ++number;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> parts;
    for (std::string word; words >> word;) parts.push_back(word);
    if (parts.empty()) continue;
    std::string why;
    auto entry = ParseLine(parts, why);
    if (!entry) {
      error = {number, why};
      return std::nullopt;
    }
    script.entries.push_back(std::move(*entry));
  }
  // Drain stops at the first entry of a later frame, so it needs this order. The sort must be
  // stable, or a press and release written for one frame could swap.
  std::stable_sort(script.entries.begin(), script.entries.end(),
                   [](const InputScript::Entry& a, const InputScript::Entry& b) { return a.frame < b.frame; });
  return script;
}

std::optional<InputScript> LoadInputScript(const std::string& path, InputScriptError& error) {
  std::ifstream in(path);
  if (!in) {
    error = {0, "cannot read the file"};
    return std::nullopt;
  }
  return ParseInputScript(in, error);
}

void InputScriptDevice::Drain(std::vector<platform::input::InputEvent>& out) {
  // With entries at frames 0 and 2, the first call pushes one, the second none and the third the
  // other.
  while (next_ < script_.entries.size() && script_.entries[next_].frame <= frame_)
    device_.Push(script_.entries[next_++].event);
  device_.Drain(out);
  ++frame_;
}

}  // namespace ascendo::app
