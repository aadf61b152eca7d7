#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "foundation/account/account_data_controller.h"
#include "platform/core/date_time.h"
#include "platform/reactive/reactive.h"

namespace Kordel::Script::Services::Timer {

// The snapshot observers receive; one object per known timer, updated in place on every read.
class TimerState {
 public:
  TimerState(std::string id, platform::TimeSpan timeLeft, bool isActive)
      : Id(std::move(id)), TimeLeft(timeLeft), IsActive(isActive) {}
  void Update(platform::TimeSpan timeLeft, bool isActive) {
    TimeLeft = timeLeft;
    IsActive = isActive;
  }
  std::string Id;
  platform::TimeSpan TimeLeft;
  bool IsActive;
};
using TimerStatePtr = std::shared_ptr<TimerState>;

// Named wall-clock countdowns, observable as states that change once a second.
class ITimerService {
 public:
  virtual ~ITimerService() = default;
  virtual void AddTimer(const std::string& id, platform::TimeSpan duration) = 0;
  virtual void RestoreTimer(const std::string& id, platform::DateTime startTime, platform::TimeSpan duration) = 0;
  virtual void RemoveTimer(const std::string& id) = 0;
  virtual platform::reactive::Observable<TimerStatePtr> ObserveTimer(const std::string& id) = 0;
  virtual bool IsTimerActive(const std::string& id) = 0;
  virtual platform::TimeSpan GetTimeLeft(const std::string& id) = 0;
  virtual void Dispose() = 0;

  // Told a timer's new start whenever the service moves it, so that whoever keeps the start can
  // keep the moved one. Services that never move starts ignore it.
  using StartMovedHandler = std::function<void(const std::string& id, platform::DateTime startTime)>;
  virtual void SetStartMovedHandler(StartMovedHandler handler) { (void)handler; }
};

// In memory, in UTC. A timer's elapsed time never goes back: when the clock is set back, its
// start moves back with it (and the handler hears of it), so the countdown goes on from where it
// stood, an ended timer stays ended, and the time left never exceeds the duration. A clock set
// forward still ends a countdown early.
class TimerService final : public ITimerService {
 public:
  TimerService();
  ~TimerService() override;

  void AddTimer(const std::string& id, platform::TimeSpan duration) override;
  void RestoreTimer(const std::string& id, platform::DateTime startTime, platform::TimeSpan duration) override;
  void RemoveTimer(const std::string& id) override;
  platform::reactive::Observable<TimerStatePtr> ObserveTimer(const std::string& id) override;
  bool IsTimerActive(const std::string& id) override;
  platform::TimeSpan GetTimeLeft(const std::string& id) override;
  void Dispose() override;
  void SetStartMovedHandler(StartMovedHandler handler) override;

  struct Records;

 private:
  std::shared_ptr<Records> records_;
};

// Keeps every timer in the account's saved list so a countdown goes on across restarts. A saved
// timer that cannot be read back (no valid end) is dropped with a log; a start the inner service
// moves is kept in the list and reaches the file with the next save of the account.
class TimerServicePersistentDecorator final : public ITimerService {
 public:
  TimerServicePersistentDecorator(std::shared_ptr<ITimerService> inner, Data::AccountDataController& account);

  void AddTimer(const std::string& id, platform::TimeSpan duration) override;
  void RestoreTimer(const std::string& id, platform::DateTime startTime, platform::TimeSpan duration) override;
  void RemoveTimer(const std::string& id) override;
  platform::reactive::Observable<TimerStatePtr> ObserveTimer(const std::string& id) override {
    return _inner->ObserveTimer(id);
  }
  bool IsTimerActive(const std::string& id) override { return _inner->IsTimerActive(id); }
  platform::TimeSpan GetTimeLeft(const std::string& id) override { return _inner->GetTimeLeft(id); }
  void Dispose() override { _inner->Dispose(); }

 private:
  void Upsert(const std::string& id, platform::DateTime startTime, platform::TimeSpan duration);
  std::shared_ptr<ITimerService> _inner;
  Data::AccountDataController& _account;
};

}  // namespace Kordel::Script::Services::Timer
