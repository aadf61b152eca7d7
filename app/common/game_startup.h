#pragma once

#include <memory>

#include "app/common/input_script.h"
#include "app/common/launch_options.h"
#include "platform/core/clock.h"
#include "platform/engine/engine.h"

namespace Kordel::Script {
class GameStart;
}

namespace ascendo::app {

// Process-wide settings from the options, before the engine exists: data folder, content
// root, random seed and the content types.
void ApplyLaunchOptions(const LaunchOptions& options);

// Reads the options' input script before anything runs or is written: null when there is none;
// a malformed line (or an unreadable file) is printed with its line number and sets `exitCode` 2.
std::shared_ptr<const InputScript> ReadInputScriptOption(const LaunchOptions& options, int& exitCode);

// Reads every content file and prints each fault; the exit code (0 clean, 1 on any fault).
int ValidateContentAndReport();

// The running game on a fresh engine: made once the engine exists, it loads the bootstrap
// scene and the start-up flow takes it to the menu. Both front ends make one, so the game
// starts the same way headless and in the window. Stop (or the destructor) leaves for the
// background if not there yet, then sends the quit signal; it goes before the engine does.
// With a start time in the options every clock the game reads starts there and moves by each
// frame's real-time length only, until the session goes.
class GameSession {
 public:
  GameSession(platform::Engine& engine, const LaunchOptions& options,
              std::shared_ptr<const InputScript> inputScript = nullptr);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;
  // Pause and focus signals, each sent once per change.
  void SetBackground(bool background);
  bool InBackground() const { return background_; }
  void Stop();

 private:
  platform::Engine& engine_;
  std::shared_ptr<platform::FakeClock> clock_;
  std::shared_ptr<platform::IClock> previousClock_;
  platform::Engine::HandlerId clockHandler_ = 0;
  std::unique_ptr<InputScriptDevice> scriptDevice_;
  std::unique_ptr<Kordel::Script::GameStart> start_;
  bool background_ = false;
  bool stopped_ = false;
};

// The headless runner: start, tick `frames` frames of 1/60 s, stop. The exit code.
int RunHeadless(platform::Engine& engine, const LaunchOptions& options,
                std::shared_ptr<const InputScript> inputScript = nullptr);

}  // namespace ascendo::app
