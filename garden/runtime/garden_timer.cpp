/*
 * Counts a remaining time down in a routine that runs on the host, publishing each new value and,
 * at zero, the end. An interval must be set before a start. The state steers the loop: Working
 * takes steps, Pause keeps the routine alive but idle, None ends it. The remaining time is shared
 * with the methods that add or remove time, so their changes count from the next step.
 */
#include "garden/runtime/garden_timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "platform/core/log.h"

namespace Torvel::MiniGame::Garden {

GardenTimer::GardenTimer(IGardenHost& host) : _host(&host) {}

GardenTimer::~GardenTimer() {
  if (_routine.IsRunning()) _routine.Stop();
}

void GardenTimer::CheckInterval(float interval) {
  // Written as a negation so that NaN is refused too.
  if (!(interval > 0)) throw std::invalid_argument("GardenTimer interval must be greater than 0");
}

void GardenTimer::Initialize(float duration, float interval) {
  CheckInterval(interval);
  _interval = interval;
  _duration = duration;
  _remaining = duration;
}

void GardenTimer::SetInterval(float interval) {
  CheckInterval(interval);
  _interval = interval;
}

void GardenTimer::Start() {
  if (_state != State::None) return;
  _remaining = _duration;
  ForceStart();
}

void GardenTimer::ForceStart() {
  if (_state == State::Working) return;
  if (!(_interval > 0)) {
    platform::Log::Error("[Garden] GardenTimer started without an interval");
    return;
  }
  *_finished = false;
  // Set before the routine starts, because Ticking returns at once when it finds None.
  _state = State::Working;
  PublishTicks();
  // After Pause the old routine may still be waiting; two loops would count the same time down
  // twice.
  if (_routine.IsRunning()) _host->StopRoutine(_routine);
  _routine = _host->StartRoutine(Ticking());
}

void GardenTimer::Stop() {
  _state = State::None;
  if (_routine.IsRunning()) _host->StopRoutine(_routine);
  _routine = {};
}

void GardenTimer::Pause() { _state = State::Pause; }

void GardenTimer::Resume() {
  if (_state != State::Pause) return;
  if (_routine.IsRunning()) {
    _state = State::Working;
    return;
  }
  // Stopped while paused: without a routine it would read Working and never move.
  ForceStart();
}

void GardenTimer::SetTime(float duration) {
  // Read before Stop clears it. A paused timer therefore ends up stopped at the new time.
  const bool wasWorking = _state == State::Working;
  Stop();
  _duration = duration;
  _remaining = duration;
  if (wasWorking) ForceStart();
}

void GardenTimer::AddTime(float amount) {
  _remaining += amount;
  PublishTicks();
}

// Reaching 0 here does not end the countdown; the next working step of Ticking does.
void GardenTimer::RemoveTime(float amount) {
  _remaining = std::max(0.0f, _remaining - amount);
  PublishTicks();
}

void GardenTimer::PublishTicks() {
  // With 1.2 s left the whole-second stream gets 2 and the float stream 1.2.
  _onTick.OnNext(static_cast<int>(std::ceil(_remaining)));
  _onTickFloat.OnNext(_remaining);
}

platform::Routine GardenTimer::Ticking() {
  while (true) {
    if (_state == State::None) co_return;
    if (_state == State::Working) {
      _remaining = std::max(0.0f, _remaining - _interval);
      PublishTicks();
      if (_remaining <= 0) {
        // Cleared before the end is published, so its subscribers already read None.
        _state = State::None;
        _routine = {};
        _onEnd.OnNext();
        *_finished = true;
        co_return;
      }
    }
    // The wait also runs while paused, so Resume only has to switch the state back.
    co_await platform::WaitForSeconds{_interval};
  }
}

// Only a countdown that runs out raises the flag; Stop leaves it down.
platform::Routine GardenTimer::WaitUntilFinished() {
  std::shared_ptr<bool> finished = _finished;
  *finished = false;
  // An inline awaiter captures only a plain pointer (see routine.h); the frame keeps the flag.
  const bool* flag = finished.get();
  co_await platform::WaitUntil{[flag] { return *flag; }};
}

// Rounds up before splitting: 75 gives "01:15", or "00:01:15" with the flag, and 3599.2 becomes
// 3600 and gives "01:00:00".
std::string GardenTimer::FormatTime(float seconds, bool isHHMMSS) {
  const long long s = static_cast<long long>(std::ceil(seconds));
  char text[48];
  if (s >= 3600 || isHHMMSS)
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, s % 3600 / 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%02lld:%02lld", s % 3600 / 60, s % 60);
  return text;
}

}  // namespace Torvel::MiniGame::Garden
