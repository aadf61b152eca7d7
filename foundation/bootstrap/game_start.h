#pragma once

#include <memory>

namespace Kordel::Script {

// What the game sets up before its first scene: the content types, the scene scopes under
// the project scope, then the load of "0.Bootstrap". Hosts (headless
// runner, desktop window, tests) call it once after making the engine.
class GameStart {
 public:
  GameStart();
  ~GameStart();
  GameStart(const GameStart&) = delete;
  GameStart& operator=(const GameStart&) = delete;

  // Starts loading the bootstrap scene; the start-up flow takes it from there.
  void Begin();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace Kordel::Script
