#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/date_time.h"

namespace ascendo::app {

// What both front ends take from the command line.
struct LaunchOptions {
  bool headless = false;
  int frames = 600;
  bool framesGiven = false;
  std::string dataDir;
  std::optional<unsigned> seed;
  std::string contentDir;
  bool validateContent = false;
  // Where every clock the game reads starts; from then on it moves with the frames only. A
  // value with an offset also sets the local zone; without one it is taken as UTC.
  std::optional<platform::DateTime> clock;
  // A file of input events fed through the scripted input device (--input-script).
  std::string inputScript;
  // Developer cheats (the meta panel, the level panel, F1) for this run; never on by default.
  bool cheats = false;
};

// Reads the next argument as a flag's value; empty when there is none.
using NextArgument = std::function<std::optional<std::string_view>()>;
// A front end's own flags: return true when the flag was taken, false to reject it, and
// std::nullopt when it is not one of its flags.
using ExtraFlagHandler = std::function<std::optional<bool>(std::string_view flag, const NextArgument& next)>;

// Null on an unknown flag or a bad value.
std::optional<LaunchOptions> ParseLaunchOptions(int argc, const char* const* argv,
                                                const ExtraFlagHandler& extra = {});
bool ParseNonNegative(std::string_view text, long long& out);

// Usage of the shared flags, one per line, for a front end's own usage text.
std::string LaunchUsage();

}  // namespace ascendo::app
