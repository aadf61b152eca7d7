#pragma once

#include <functional>

#include "garden/data/garden_data_controller.h"
#include "garden/runtime/garden_host.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/routine.h"

namespace Torvel::MiniGame::Garden {

// Growing plants rewrite their record every second; each save writes the whole compressed
// garden file. Their saves are gathered here: at most one a second for every plant together,
// the first at once, and whatever is still waiting when the application pauses or the garden
// closes (Flush).
class GardenGrowSaveBatcher {
 public:
  using InjectConstructor = platform::di::Constructor<IGardenHost&, GardenDataController&>;
  GardenGrowSaveBatcher(IGardenHost& host, GardenDataController& data);
  GardenGrowSaveBatcher(IGardenHost& host, std::function<void()> save);
  ~GardenGrowSaveBatcher();
  GardenGrowSaveBatcher(const GardenGrowSaveBatcher&) = delete;
  GardenGrowSaveBatcher& operator=(const GardenGrowSaveBatcher&) = delete;

  void RequestSave();
  // Saves now when a save is waiting.
  void Flush();
  bool IsPending() const { return _pending; }

  // The shortest time between two saves, in real seconds (a pause at time scale 0 still saves).
  static constexpr double kInterval = 1.0;

 private:
  platform::Routine Window();

  IGardenHost* _host;
  std::function<void()> _save;
  bool _pending = false;
  platform::RoutineHandle _window;
};

}  // namespace Torvel::MiniGame::Garden
