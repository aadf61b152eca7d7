#pragma once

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
};

// In memory. Times are UTC and the time left always lies in [0, duration], so a clock set back
// or a zone change never stretches a countdown beyond its length.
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

  struct Records;

 private:
  std::shared_ptr<Records> records_;
};

// Keeps every timer in the account's saved list so a countdown goes on across restarts.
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
