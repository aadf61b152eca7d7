// The game's headless runner: ticks the engine a fixed number of frames and exits.
#include <cstdio>

#include "app/common/game_startup.h"
#include "app/common/launch_options.h"
#include "platform/engine/engine.h"

int main(int argc, char** argv) {
  auto options = ascendo::app::ParseLaunchOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: game [--headless] [--frames N] [--data-dir DIR] [--seed S] [--clock TIME]\n"
                         "            [--content DIR] [--validate-content]\n%s",
                 ascendo::app::LaunchUsage().c_str());
    return 2;
  }
  ascendo::app::ApplyLaunchOptions(*options);
  platform::Engine engine;
  if (options->validateContent) return ascendo::app::ValidateContentAndReport();
  return ascendo::app::RunHeadless(engine, *options);
}
