#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input_device.h"

namespace ascendo::app {

// Input given ahead of time: each event with the frame (0 = the first frame run) whose input it
// is part of. The text has one event a line, `#` starts a comment:
//   <frame> key <KeyName> down|up
//   <frame> touch <id> began|moved|ended <x> <y>     (screen points, origin bottom left)
//   <frame> axis <AxisName> <value>
struct InputScript {
  struct Entry {
    long long frame = 0;
    platform::input::InputEvent event;
  };
  // In frame order; events of one frame in line order.
  std::vector<Entry> entries;
};

struct InputScriptError {
  int line = 0;  // 1-based; 0 when the file cannot be read
  std::string message;
};

// The script, or the first malformed line.
std::optional<InputScript> ParseInputScript(std::istream& in, InputScriptError& error);
std::optional<InputScript> LoadInputScript(const std::string& path, InputScriptError& error);

// Feeds a script to the input system: at each frame's sampling, that frame's events go through
// the scripted input device.
class InputScriptDevice final : public platform::input::IInputDevice {
 public:
  explicit InputScriptDevice(InputScript script) : script_(std::move(script)) {}
  void Drain(std::vector<platform::input::InputEvent>& out) override;
  bool Done() const { return next_ >= script_.entries.size(); }

 private:
  InputScript script_;
  platform::input::ScriptedInputDevice device_;
  std::size_t next_ = 0;
  long long frame_ = 0;
};

}  // namespace ascendo::app
