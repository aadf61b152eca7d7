/*
 * Limits how often a save callback runs. A request with no window open saves at once and opens
 * one; later requests only set a flag, which the window's routine turns into one save per
 * interval.
 */
#include "garden/growing/garden_grow_save_batcher.h"

namespace Torvel::MiniGame::Garden {

GardenGrowSaveBatcher::GardenGrowSaveBatcher(IGardenHost& host, GardenDataController& data)
    : GardenGrowSaveBatcher(host, [&data] { data.Save(); }) {}

GardenGrowSaveBatcher::GardenGrowSaveBatcher(IGardenHost& host, std::function<void()> save)
    : _host(&host), _save(std::move(save)) {}

GardenGrowSaveBatcher::~GardenGrowSaveBatcher() {
  // The handle is weak: safe also when the host went first.
  if (_window.IsRunning()) _window.Stop();
}

void GardenGrowSaveBatcher::RequestSave() {
  if (_window.IsRunning()) {
    _pending = true;
    return;
  }
  _pending = false;
  _save();
  _window = _host->StartRoutine(Window());
}

void GardenGrowSaveBatcher::Flush() {
  if (!_pending) return;
  _pending = false;
  _save();
}

platform::Routine GardenGrowSaveBatcher::Window() {
  while (true) {
    co_await platform::WaitForSecondsRealtime{kInterval};
    // With nothing waiting the routine ends, so the next request saves at once again.
    if (!_pending) co_return;
    _pending = false;
    _save();
  }
}

}  // namespace Torvel::MiniGame::Garden
