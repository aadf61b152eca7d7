// The game's headless runner: ticks the engine a fixed number of frames and exits.
#include <cstdio>

#include "app/common/game_startup.h"
#include "app/common/launch_options.h"
#include "platform/engine/engine.h"

int main(int argc, char** argv) {
  auto options = ascendo::app::ParseLaunchOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: game [--headless] [--frames N] [--data-dir DIR] [--seed S] [--clock TIME]\n"
                         "            [--content DIR] [--input-script FILE] [--validate-content]\n%s",
                 ascendo::app::LaunchUsage().c_str());
    return 2;
  }
  // Before anything runs: a malformed script leaves the data folder untouched.
  int scriptExit = 0;
  auto script = ascendo::app::ReadInputScriptOption(*options, scriptExit);
  if (scriptExit != 0) return scriptExit;
  ascendo::app::ApplyLaunchOptions(*options);
  platform::Engine engine;
  if (options->validateContent) return ascendo::app::ValidateContentAndReport();
  return ascendo::app::RunHeadless(engine, *options, std::move(script));
}
