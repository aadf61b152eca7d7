/*
 * Runs one routine at a time behind a flag that Wrapped sets and clears around it, even when the
 * routine throws.
 */
#include "garden/runtime/garden_operation_lock.h"

#include <exception>

#include "platform/core/log.h"

namespace Torvel::MiniGame::Garden {

GardenOperationLock::~GardenOperationLock() {
  if (_routine.IsRunning()) _routine.Stop();
}

void GardenOperationLock::Run(platform::Routine routine) {
  if (_isRunning) return;
  _routine = _host->StartRoutine(Wrapped(std::move(routine)));
}

void GardenOperationLock::Break() {
  if (_routine.IsRunning()) _host->StopRoutine(_routine);
  _routine = {};
  // A stopped Wrapped never reaches its own reset, and Lock sets the flag with no routine, so it
  // is cleared here.
  _isRunning = false;
}

platform::Routine GardenOperationLock::Wrapped(platform::Routine routine) {
  _isRunning = true;
  try {
    co_await routine;
  } catch (const std::exception& e) {
    platform::Log::Exception(e, "[Garden] Operation");
  } catch (...) {
    platform::Log::Exception("[Garden] Operation failed");
  }
  _isRunning = false;
}

}  // namespace Torvel::MiniGame::Garden
