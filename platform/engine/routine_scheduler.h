#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace platform {

struct RoutineState {
  std::uint64_t id = 0;
  Routine::Handle handle;
  Component* host = nullptr;
  std::shared_ptr<Lifeline> hostLife;  // empty for host-less routines
  std::weak_ptr<RoutineState> self;
  std::weak_ptr<RoutineState> parent;
  std::shared_ptr<RoutineState> child;
  WaitKind wait = WaitKind::None;
  double due = 0;
  std::uint64_t suspendFrame = 0;
  std::function<bool()> predicate;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
  std::exception_ptr error;
};

// Owns every running routine and resumes them in the engine's phases, in start order.
// A pass walks the list in place (routines started meanwhile wait for the next pass), and the
// fixed-step and end-of-frame passes cost nothing while no routine waits there.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();

  std::shared_ptr<RoutineState> Start(Component* host, Routine::Handle handle, std::shared_ptr<RoutineState> parent);
  void Stop(const std::shared_ptr<RoutineState>& state);
  void StopAll(Component& host);
  void StopEverything();
  // Every change of a routine's wait goes through here, so the passes know who waits where.
  void SetWait(RoutineState& state, WaitKind wait);

  // The routine pass: frame, timed and conditional waits, and parents of stopped children.
  void RunPass();
  void RunFixedStep();
  void RunEndOfFrame();

  std::size_t RunningCount() const;

 private:
  void Stop(RoutineState& state);
  void Resume(RoutineState& state);
  void Finish(RoutineState& state);
  void Release(RoutineState& state);
  template <typename Test>
  void ResumeWhere(Test&& ready);
  void Compact();
  static std::string Describe(const RoutineState& state);

  std::vector<std::shared_ptr<RoutineState>> live_;
  std::uint64_t lastId_ = 0;
  std::size_t finishedInList_ = 0;  // finished routines still in live_
  int passDepth_ = 0;
  int waitingFixed_ = 0, waitingEndOfFrame_ = 0;
};

}  // namespace platform
