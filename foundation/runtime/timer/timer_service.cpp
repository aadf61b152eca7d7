#include "foundation/runtime/timer/timer_service.h"

#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/log.h"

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
  // The most time the countdown has been seen to have run; what it never falls below.
  TimeSpan Elapsed = TimeSpan::Zero();
  // Made by ObserveTimer alone, before any start was known.
  bool IsEmpty() const { return Duration == TimeSpan::Zero() && StartTime == DateTime::MinValue(); }
};

struct TimerService::Records {
  std::map<std::string, TimerInfo> timers;
  StartMovedHandler startMoved;

  TimerInfo& GetOrCreate(const std::string& id) { return timers[id]; }

  TimerStatePtr Read(const std::string& id) {
    auto it = timers.find(id);
    if (it == timers.end()) return std::make_shared<TimerState>(id, TimeSpan::Zero(), false);
    TimerInfo& info = it->second;
    TimeSpan left = TimeSpan::Zero();
    if (!info.IsEmpty()) {
      const DateTime now = platform::Clock::Current().UtcNow();
      TimeSpan elapsed = now - info.StartTime;
      if (elapsed < info.Elapsed) {
        // The clock went back (or the start lies ahead): the start goes back as far, so that the
        // countdown neither freezes nor comes back to life.
        const std::int64_t startTicks = std::max<std::int64_t>(0, now.Ticks() - info.Elapsed.Ticks());
        info.StartTime = DateTime(startTicks, platform::DateTimeKind::Utc);
        elapsed = now - info.StartTime;
        if (startMoved) startMoved(id, info.StartTime);
      }
      info.Elapsed = elapsed;
      // Both positive, so the difference cannot overflow whatever the duration.
      if (info.Duration > elapsed) {
        left = info.Duration - elapsed;
      } else if (info.StartTime != DateTime::MinValue() && info.Duration > TimeSpan::Zero()) {
        // Ended: the start goes to the earliest date, so that no clock set back, now or while
        // the game is closed, can bring the countdown back.
        info.StartTime = DateTime(0, platform::DateTimeKind::Utc);
        info.Elapsed = now - info.StartTime;
        if (startMoved) startMoved(id, info.StartTime);
      }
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
  info.Elapsed = TimeSpan::Zero();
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

void TimerService::SetStartMovedHandler(StartMovedHandler handler) { records_->startMoved = std::move(handler); }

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
  auto& saved = _account.PersistentTimers();
  std::erase_if(saved, [](const Data::TimerPersistenceData& entry) {
    const std::int64_t start = AsUtc(entry.StartTime).Ticks();
    const bool readable = entry.Duration >= TimeSpan::Zero() && entry.Duration.Ticks() <= DateTime::MaxTicks - start;
    if (!readable) {
      platform::Log::Error("[TimerService] Dropped the saved timer '" + entry.Id + "': it starts at " +
                           entry.StartTime.ToIsoString() + " and lasts " + entry.Duration.ToString() +
                           ", which ends at no valid date");
    }
    return !readable;
  });
  for (const auto& entry : saved) _inner->RestoreTimer(entry.Id, entry.StartTime, entry.Duration);
  _inner->SetStartMovedHandler([this](const std::string& id, DateTime startTime) {
    for (auto& entry : _account.PersistentTimers())
      if (entry.Id == id) entry.StartTime = startTime;
  });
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
