/*
 * Logs errors thrown by promise work and trims the promiser's table of routine handles.
 */
#include "garden/runtime/garden_promise.h"

#include "platform/core/log.h"

namespace Torvel::MiniGame::Garden {

void detail::LogPromiseError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    platform::Log::Exception(e, "[Garden] Promise work");
  } catch (...) {
    platform::Log::Exception("[Garden] Promise work failed");
  }
}

void GardenPromiser::Forget() {
  // Start calls this before it adds a record: the keys are raw promise addresses, which a new
  // promise may reuse once an old one is freed.
  std::erase_if(_routines, [](const auto& entry) { return !entry.second.IsRunning(); });
}

std::size_t GardenPromiser::RunningCount() const {
  std::size_t running = 0;
  for (const auto& [promise, handle] : _routines) running += handle.IsRunning() ? 1 : 0;
  return running;
}

}  // namespace Torvel::MiniGame::Garden
