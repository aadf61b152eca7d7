#pragma once

#include "garden/runtime/garden_host.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/routine.h"

namespace Torvel::MiniGame::Garden {

// Lets one interaction of a building run at a time. Owners test IsRunning before they offer
// one, start it through Run and Break it when the player walks away.
class GardenOperationLock {
 public:
  using InjectConstructor = platform::di::Constructor<IGardenHost&>;
  explicit GardenOperationLock(IGardenHost& host) : _host(&host) {}
  ~GardenOperationLock();
  GardenOperationLock(const GardenOperationLock&) = delete;
  GardenOperationLock& operator=(const GardenOperationLock&) = delete;

  bool IsRunning() const { return _isRunning; }
  // Ignored while running. IsRunning is already true when Run returns; a routine that throws
  // frees the lock (logged) instead of holding it for ever.
  void Run(platform::Routine routine);
  void Lock() { _isRunning = true; }
  // Stops the running routine, if any, and frees the lock.
  void Break();

 private:
  platform::Routine Wrapped(platform::Routine routine);

  IGardenHost* _host;
  bool _isRunning = false;
  platform::RoutineHandle _routine;
};

}  // namespace Torvel::MiniGame::Garden
