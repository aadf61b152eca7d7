// The desktop front end: the game in a window when there is a display, else headless.
#include <cstdio>
#include <string>

#include "app/common/game_startup.h"
#include "app/common/launch_options.h"
#include "app/window/window_host.h"
#include "platform/engine/engine.h"
#include "platform/core/log.h"

namespace {

void PrintUsage() {
  std::fprintf(stderr,
               "usage: game_window [--headless] [--frames N] [--data-dir DIR] [--seed S] [--clock TIME]\n"
               "                   [--content DIR] [--validate-content] [--screenshot FILE] [--size WxH]\n"
               "                   [--demo-scene] [--render-test-scene] [--panel PATH]\n%s"
               "  --screenshot FILE  render N frames (default 60) off screen, write the last as PNG, exit\n"
               "  --size WxH      window size in points (default 1280x720)\n"
               "  --panel PATH    open the view template at PATH (\"UI/Preview/CurrencyBar\") over the scene;\n"
               "                  with --screenshot, FILE.probes says where its plain colours show\n"
               "  --demo-scene    add a small test scene and UI to look at the window itself\n"
               "  --render-test-scene  add coloured boxes; with --screenshot, FILE.probes says where each colour shows\n"
               "  In the window: mouse = touch, WASD/arrows = stick, Space = jump, Escape = back, F2 = collider outlines,\n"
               "  F3 = debug overlay, F4 = navmesh\n",
               ascendo::app::LaunchUsage().c_str());
}

bool ParseSize(std::string_view text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  long long w = 0, h = 0;
  if (!ascendo::app::ParseNonNegative(text.substr(0, x), w) || !ascendo::app::ParseNonNegative(text.substr(x + 1), h))
    return false;
  if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ascendo::window::WindowOptions window;
  auto options = ascendo::app::ParseLaunchOptions(
      argc, argv, [&](std::string_view flag, const ascendo::app::NextArgument& next) -> std::optional<bool> {
        if (flag == "--screenshot") {
          auto v = next();
          if (!v || v->empty()) return false;
          window.screenshot = std::string(*v);
          return true;
        }
        if (flag == "--size") {
          auto v = next();
          return v && ParseSize(*v, window.width, window.height);
        }
        if (flag == "--panel") {
          auto v = next();
          if (!v || v->empty()) return false;
          window.panel = std::string(*v);
          return true;
        }
        if (flag == "--demo-scene") {
          window.demoScene = true;
          return true;
        }
        if (flag == "--render-test-scene") {
          window.renderTestScene = true;
          return true;
        }
        return std::nullopt;
      });
  if (!options) {
    PrintUsage();
    return 2;
  }
  // Before anything runs: a malformed script leaves the data folder untouched.
  int scriptExit = 0;
  window.inputScript = ascendo::app::ReadInputScriptOption(*options, scriptExit);
  if (scriptExit != 0) return scriptExit;
  ascendo::app::ApplyLaunchOptions(*options);
  platform::Engine engine;
  if (options->validateContent) return ascendo::app::ValidateContentAndReport();
  if (!options->headless) {
    ascendo::window::WindowHost host(*options, window);
    if (host.Open()) return host.Run(engine);
    if (!window.screenshot.empty()) {
      platform::Log::Error("Window: no window, so no screenshot");
      return 1;
    }
    platform::Log::Info("Window: running headless instead");
  }
  return ascendo::app::RunHeadless(engine, *options, window.inputScript);
}
