#include "foundation/runtime/timer/timer_service.h"

#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"

namespace Kordel::Script::Services::Timer {

using platform::DateTime;
using platform::TimeSpan;
namespace rx = platform::reactive;

namespace {
DateTime AsUtc(DateTime time) {
  return time.Kind() == platform::DateTimeKind::Local ? time.ToUniversalTime() : time;
}
}  // namespace

struct TimerInfo {
  DateTime StartTime = DateTime::MinValue();
  TimeSpan Duration = TimeSpan::Zero();
  std::shared_ptr<rx::Subject<TimerStatePtr>> Subject = std::make_shared<rx::Subject<TimerStatePtr>>();
  int Subscribers = 0;
  rx::Disposable TickDisposable;
  bool ticking = false;
  TimerStatePtr State;
  // Made by ObserveTimer alone, before any start was known.
  bool IsEmpty() const { return Duration == TimeSpan::Zero() && StartTime == DateTime::MinValue(); }
};

struct TimerService::Records {
  std::map<std::string, TimerInfo> timers;

  TimerInfo& GetOrCreate(const std::string& id) { return timers[id]; }

  TimerStatePtr Read(const std::string& id) {
    auto it = timers.find(id);
    if (it == timers.end()) return std::make_shared<TimerState>(id, TimeSpan::Zero(), false);
    TimerInfo& info = it->second;
    TimeSpan left = TimeSpan::Zero();
    if (!info.IsEmpty()) {
      left = (info.StartTime + info.Duration) - platform::Clock::Current().UtcNow();
      left = std::clamp(left, TimeSpan::Zero(), info.Duration);
    }
    bool active = left > TimeSpan::Zero();
    if (info.State) {
      info.State->Update(left, active);
    } else {
      info.State = std::make_shared<TimerState>(id, left, active);
    }
    return info.State;
  }

  void StopTick(TimerInfo& info) {
    info.TickDisposable.Dispose();
    info.TickDisposable = {};
    info.ticking = false;
  }
};

TimerService::TimerService() : records_(std::make_shared<Records>()) {}
TimerService::~TimerService() { Dispose(); }

void TimerService::AddTimer(const std::string& id, TimeSpan duration) {
  auto it = records_->timers.find(id);
  // A record made only by observing has no countdown yet: adding starts it.
  if (it != records_->timers.end() && !it->second.IsEmpty()) return;
  TimerInfo& info = records_->GetOrCreate(id);
  info.StartTime = platform::Clock::Current().UtcNow();
  info.Duration = duration;
  info.Subject->OnNext(records_->Read(id));
}

void TimerService::RestoreTimer(const std::string& id, DateTime startTime, TimeSpan duration) {
  TimerInfo& info = records_->GetOrCreate(id);
  info.StartTime = AsUtc(startTime);
  info.Duration = duration;
  info.Subject->OnNext(records_->Read(id));
}

void TimerService::RemoveTimer(const std::string& id) {
  auto it = records_->timers.find(id);
  if (it == records_->timers.end()) return;
  auto subject = it->second.Subject;
  records_->StopTick(it->second);
  records_->timers.erase(it);
  subject->OnCompleted();
  subject->Dispose();
}

rx::Observable<TimerStatePtr> TimerService::ObserveTimer(const std::string& id) {
  TimerInfo& info = records_->GetOrCreate(id);
  info.Subscribers++;
  std::weak_ptr<Records> weak = records_;
  if (!info.ticking) {
    info.ticking = true;
    info.TickDisposable = rx::Interval(1.0, rx::Schedulers::RealTime()).Subscribe([weak, id](auto) {
      auto records = weak.lock();
      if (!records) return;
      auto it = records->timers.find(id);
      if (it == records->timers.end()) return;
      auto state = records->Read(id);
      auto subject = it->second.Subject;
      if (!state->IsActive) records->StopTick(it->second);
      subject->OnNext(state);
    });
  }
  auto key = [](const TimerStatePtr& s) {
    return std::pair<bool, long long>(s->IsActive, static_cast<long long>(std::floor(s->TimeLeft.TotalSeconds())));
  };
  return info.Subject->AsObservable()
      .StartWith(records_->Read(id))
      .DistinctUntilChanged(key)
      .Finally([weak, id] {
        auto records = weak.lock();
        if (!records) return;
        auto it = records->timers.find(id);
        if (it == records->timers.end()) return;
        if (--it->second.Subscribers <= 0) {
          it->second.Subscribers = 0;
          records->StopTick(it->second);
        }
      });
}

bool TimerService::IsTimerActive(const std::string& id) { return records_->Read(id)->IsActive; }
TimeSpan TimerService::GetTimeLeft(const std::string& id) { return records_->Read(id)->TimeLeft; }

void TimerService::Dispose() {
  auto timers = std::move(records_->timers);
  records_->timers.clear();
  for (auto& [id, info] : timers) {
    records_->StopTick(info);
    info.Subject->OnCompleted();
    info.Subject->Dispose();
  }
}

TimerServicePersistentDecorator::TimerServicePersistentDecorator(std::shared_ptr<ITimerService> inner,
                                                                 Data::AccountDataController& account)
    : _inner(std::move(inner)), _account(account) {
  for (const auto& entry : _account.PersistentTimers()) _inner->RestoreTimer(entry.Id, entry.StartTime, entry.Duration);
}

void TimerServicePersistentDecorator::AddTimer(const std::string& id, TimeSpan duration) {
  auto& saved = _account.PersistentTimers();
  bool known = std::any_of(saved.begin(), saved.end(), [&](const auto& e) { return e.Id == id; });
  _inner->AddTimer(id, duration);
  if (!known) Upsert(id, platform::Clock::Current().UtcNow(), duration);
}

void TimerServicePersistentDecorator::RestoreTimer(const std::string& id, DateTime startTime, TimeSpan duration) {
  _inner->RestoreTimer(id, startTime, duration);
  Upsert(id, AsUtc(startTime), duration);
}

void TimerServicePersistentDecorator::RemoveTimer(const std::string& id) {
  _inner->RemoveTimer(id);
  auto& saved = _account.PersistentTimers();
  std::erase_if(saved, [&](const auto& e) { return e.Id == id; });
}

void TimerServicePersistentDecorator::Upsert(const std::string& id, DateTime startTime, TimeSpan duration) {
  auto& saved = _account.PersistentTimers();
  Data::TimerPersistenceData entry{id, startTime, duration};
  auto it = std::find_if(saved.begin(), saved.end(), [&](const auto& e) { return e.Id == id; });
  if (it != saved.end()) {
    *it = entry;
  } else {
    saved.push_back(entry);
  }
  _account.Save();
}

}  // namespace Kordel::Script::Services::Timer
