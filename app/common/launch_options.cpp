/*
 * Turns the command line into LaunchOptions in one pass from left to right. A flag's value is
 * taken through a shared lambda that moves the loop index on, and a front end's own flags go
 * through the extra handler with that same lambda. Any unknown flag or bad value gives up the
 * whole result, so a caller never sees half-read options.
 */
#include "app/common/launch_options.h"

#include <cerrno>
#include <cstdlib>

namespace ascendo::app {

// Needs a string copy because strtoll wants a terminating zero, which a string_view does not
// promise. `out` may be written even when the result is false, so use it only on success.
bool ParseNonNegative(std::string_view text, long long& out) {
  if (text.empty() || text.front() == '-' || text.front() == '+') return false;
  std::string s(text);
  char* end = nullptr;
  errno = 0;
  out = std::strtoll(s.c_str(), &end, 10);
  // The sign test above sees only the first character; " -5" gets past it, and the check on `out`
  // refuses it here.
  return errno == 0 && end && *end == '\0' && out >= 0;
}

std::optional<LaunchOptions> ParseLaunchOptions(int argc, const char* const* argv, const ExtraFlagHandler& extra) {
  LaunchOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Takes the next argument whatever it looks like, even one that starts with "--", and the loop
    // then skips it.
    NextArgument next = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    auto text = [&]() -> std::optional<std::string> {
      auto v = next();
      if (!v || v->empty()) return std::nullopt;
      return std::string(*v);
    };
    long long number = 0;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames") {
      auto v = next();
      // The upper bound keeps the cast to int below from overflowing.
      if (!v || !ParseNonNegative(*v, number) || number > 100'000'000) return std::nullopt;
      options.frames = static_cast<int>(number);
      // Tells an explicit "--frames 600" from the default of the same value.
      options.framesGiven = true;
    } else if (arg == "--data-dir") {
      auto v = text();
      if (!v) return std::nullopt;
      options.dataDir = *v;
    } else if (arg == "--seed") {
      auto v = next();
      // Limits the seed to 32 bits, so the cast to unsigned drops nothing.
      if (!v || !ParseNonNegative(*v, number) || number > 0xFFFFFFFFll) return std::nullopt;
      options.seed = static_cast<unsigned>(number);
    } else if (arg == "--content") {
      auto v = text();
      if (!v) return std::nullopt;
      options.contentDir = *v;
    } else if (arg == "--clock") {
      auto v = text();
      if (!v) return std::nullopt;
      auto start = platform::DateTime::ParseIso(*v);
      if (!start) return std::nullopt;
      // Kept as parsed; GameSession later reads a time without an offset as UTC.
      options.clock = *start;
    } else if (arg == "--input-script") {
      auto v = text();
      if (!v) return std::nullopt;
      options.inputScript = *v;
    } else if (arg == "--cheats") {
      options.cheats = true;
    } else if (arg == "--validate-content") {
      options.validateContent = true;
    } else if (extra) {
      // Asked only about flags not matched above, so it cannot override them. Both an empty result
      // and false end the parse.
      auto taken = extra(arg, next);
      if (!taken || !*taken) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// Repeats facts kept elsewhere, such as the line formats of ParseLine and the exit codes of
// ReadInputScriptOption and ValidateContentAndReport, so a change there needs one here.
std::string LaunchUsage() {
  return "  --headless      run without a window\n"
         "  --frames N      frames to run (headless: at 1/60 s each, default 600)\n"
         "  --data-dir DIR  persistent data folder (default: the user's data folder)\n"
         "  --seed S        seed of the random service\n"
         "  --content DIR   content folder (default: beside the program, else the source tree)\n"
         "  --clock TIME    start every clock at this ISO-8601 time (UTC unless it has an offset) and\n"
         "                  move it with the frames only, so that runs repeat exactly\n"
         "  --input-script FILE  feed the input events of FILE at their frames (one a line:\n"
         "                  \"<frame> key <KeyName> down|up\", \"<frame> touch <id> began|moved|ended <x> <y>\",\n"
         "                  \"<frame> axis <AxisName> <value>\"; # starts a comment); a malformed line exits 2\n"
         "  --validate-content  read every content file, print each fault, exit 1 on any\n"
         "  --cheats        developer cheats on for this run (menu settings long press, pause long\n"
         "                  press, F1 for coins)\n";
}

}  // namespace ascendo::app
