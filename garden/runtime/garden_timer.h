#pragma once

#include <memory>
#include <string>

#include "garden/runtime/garden_host.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/routine.h"
#include "platform/reactive/subject.h"
#include "platform/reactive/unit.h"

namespace Torvel::MiniGame::Garden {

// A countdown in steps of one interval of game time. The first step is taken when the timer
// starts, so a countdown of 3 s by 1 s ticks 3, 2 at the start, then 1 and 0, and ends 2 s after
// the start (its owners count on that).
class GardenTimer {
 public:
  enum class State { None = 0, Working = 1, Pause = 2 };

  using InjectConstructor = platform::di::Constructor<IGardenHost&>;
  explicit GardenTimer(IGardenHost& host);
  ~GardenTimer();
  GardenTimer(const GardenTimer&) = delete;
  GardenTimer& operator=(const GardenTimer&) = delete;

  // Remaining whole seconds, rounded up.
  platform::reactive::Observable<int> OnTick() const { return _onTick.AsObservable(); }
  platform::reactive::Observable<float> OnTickFloat() const { return _onTickFloat.AsObservable(); }
  platform::reactive::Observable<platform::reactive::Unit> OnEnd() const { return _onEnd.AsObservable(); }

  // An interval of 0 or less would never end (or spin every frame): refused with
  // std::invalid_argument.
  void Initialize(float duration, float interval);
  void SetInterval(float interval);
  // Only from None: from the full duration.
  void Start();
  // From the remaining time; nothing while Working. Refused (logged) without an interval.
  void ForceStart();
  void Stop();
  void Pause();
  // A paused timer goes on; one stopped meanwhile starts ticking again from its remaining time.
  void Resume();
  void SetTime(float duration);
  void AddTime(float amount);
  void RemoveTime(float amount);
  float GetCurrentTime() const { return _remaining; }
  State GetState() const { return _state; }
  float Duration() const { return _duration; }
  bool IsTicking() const { return _routine.IsRunning(); }
  // Start the timer first, then wait on it.
  platform::Routine WaitUntilFinished();

  static std::string FormatTime(float seconds, bool isHHMMSS = false);

 private:
  platform::Routine Ticking();
  void PublishTicks();
  static void CheckInterval(float interval);

  IGardenHost* _host;
  platform::reactive::Subject<int> _onTick;
  platform::reactive::Subject<float> _onTickFloat;
  platform::reactive::Subject<platform::reactive::Unit> _onEnd;
  State _state = State::None;
  float _duration = 0;
  float _remaining = 0;
  platform::RoutineHandle _routine;
  // Shared with waiters, which may outlive the timer.
  std::shared_ptr<bool> _finished = std::make_shared<bool>(false);
  float _interval = 0;
};

}  // namespace Torvel::MiniGame::Garden
