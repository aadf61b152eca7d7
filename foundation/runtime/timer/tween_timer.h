#pragma once

#include "platform/reactive/reactive.h"
#include "platform/tween/tween.h"

namespace Kordel::Script::Services::Timer {

// A whole-second countdown or endless count-up on game time, driven by a tween. Users put
// their subscriptions to the four commands into TimerCompositeDisposable, which every start
// and stop clears. Every start stops the run before it, so one timer never runs twice.
class TweenTimer {
 public:
  TweenTimer() = default;
  ~TweenTimer();
  TweenTimer(const TweenTimer&) = delete;
  TweenTimer& operator=(const TweenTimer&) = delete;

  platform::reactive::ReactiveCommand<int> TimeChanged;
  platform::reactive::ReactiveCommand<> OnTimerEnded;
  platform::reactive::ReactiveCommand<> OnTimerReloaded;
  platform::reactive::ReactiveCommand<> OnTimerStart;
  platform::reactive::CompositeDisposable TimerCompositeDisposable;

  int CurrentSeconds() const { return _currentSeconds; }

  // N, N-1, ..., 1 over N seconds, each reported once, then the end event.
  TweenTimer& StartTimer(int seconds);
  // The same run over S seconds with the value cut to its whole part; keeps the last value.
  TweenTimer& StartTimer(float seconds);
  TweenTimer& RestartTimer(int seconds);
  TweenTimer& RestartTimer(float seconds);
  // A new whole-number run that keeps the subscriptions and sends no start event.
  TweenTimer& ChangeTimer(int seconds);
  void PauseTimer();
  void ResumeTimer();
  // No end event.
  void StopTimer();
  TweenTimer& ClearTimerSubscribe();
  // Reports startValue + 1 one second later, then once a second without end.
  TweenTimer& StartInfiniteTimer(int startValue);

 private:
  void RunCountdown(float seconds, bool wholeNumbers);
  void Report(int seconds);
  platform::tween::Tween _tween;
  int _currentSeconds = 0;
};

}  // namespace Kordel::Script::Services::Timer
