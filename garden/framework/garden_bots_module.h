#pragma once

#include "garden/framework/garden_module.h"
#include "platform/engine/routine.h"

namespace Torvel::MiniGame::Garden {

// The garden has no bots yet; the module keeps its place in the start order.
class GardenBotsController {
 public:
  platform::Routine InitializeAsync();
  platform::Routine ReleaseAsync();
};

class GardenBotsModule final : public IGardenModule {
 public:
  struct Settings {};

  using InjectConstructor = platform::di::Constructor<GardenBotsController&>;
  explicit GardenBotsModule(GardenBotsController& controller) : _controller(&controller) {}

  platform::Routine InitializeAsync() override { return _controller->InitializeAsync(); }
  platform::Routine ReleaseAsync() override { return _controller->ReleaseAsync(); }

 private:
  GardenBotsController* _controller;
};

}  // namespace Torvel::MiniGame::Garden
