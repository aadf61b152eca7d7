#include "foundation/runtime/timer/tween_timer.h"

#include <cmath>

#include "platform/core/math.h"

namespace Kordel::Script::Services::Timer {

using platform::tween::Ease;
using platform::tween::Tween;

TweenTimer::~TweenTimer() { _tween.Kill(); }

void TweenTimer::Report(int seconds) {
  if (seconds == _currentSeconds) return;
  _currentSeconds = seconds;
  TimeChanged.Execute(seconds);
}

void TweenTimer::RunCountdown(float seconds, bool wholeNumbers) {
  _tween.Kill();
  _tween = Tween::To(seconds, 1.0f, seconds,
                     [this, wholeNumbers](float value) {
                       Report(wholeNumbers ? platform::Mathf::RoundToInt(value) : static_cast<int>(std::trunc(value)));
                     })
               .SetEase(Ease::Linear)
               .OnComplete([this] { OnTimerEnded.Execute(); });
}

TweenTimer& TweenTimer::StartTimer(int seconds) {
  _currentSeconds = 0;
  TimerCompositeDisposable.Clear();
  OnTimerStart.Execute();
  RunCountdown(static_cast<float>(seconds), true);
  return *this;
}

TweenTimer& TweenTimer::StartTimer(float seconds) {
  TimerCompositeDisposable.Clear();
  OnTimerStart.Execute();
  RunCountdown(seconds, false);
  return *this;
}

TweenTimer& TweenTimer::RestartTimer(int seconds) {
  _tween.Kill();
  OnTimerReloaded.Execute();
  return StartTimer(seconds);
}

TweenTimer& TweenTimer::RestartTimer(float seconds) {
  _tween.Kill();
  OnTimerReloaded.Execute();
  return StartTimer(seconds);
}

TweenTimer& TweenTimer::ChangeTimer(int seconds) {
  _currentSeconds = 0;
  RunCountdown(static_cast<float>(seconds), true);
  return *this;
}

void TweenTimer::PauseTimer() { _tween.Pause(); }
void TweenTimer::ResumeTimer() { _tween.Play(); }

void TweenTimer::StopTimer() {
  _tween.Kill();
  TimerCompositeDisposable.Clear();
}

TweenTimer& TweenTimer::ClearTimerSubscribe() {
  TimerCompositeDisposable.Clear();
  return *this;
}

TweenTimer& TweenTimer::StartInfiniteTimer(int startValue) {
  _tween.Kill();
  _currentSeconds = startValue;
  _tween = Tween::To(0.0f, 1.0f, 1.0f, [](float) {})
               .SetEase(Ease::Linear)
               .SetLoops(-1)
               .OnStepComplete([this] {
                 ++_currentSeconds;
                 TimeChanged.Execute(_currentSeconds);
               });
  return *this;
}

}  // namespace Kordel::Script::Services::Timer
