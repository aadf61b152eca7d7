#include "platform/reactive/observable.h"

#include <stdexcept>

namespace platform::reactive {
namespace {

class IntervalState final : public std::enable_shared_from_this<IntervalState> {
 public:
  IntervalState(ObserverPtr<std::int64_t> down, double period, SchedulerRef scheduler)
      : down_(std::move(down)), period_(period), scheduler_(std::move(scheduler)), nextDue_(scheduler_.Now() + period) {}

  void Arm() {
    auto self = shared_from_this();
    pending_ = scheduler_.ScheduleAt(nextDue_, [self] { self->Tick(); });
  }

  void Dispose() {
    disposed_ = true;
    pending_.Dispose();
  }

 private:
  void Tick() {
    if (disposed_) return;
    // Re-armed before emitting, so a throwing handler (logged by the scheduler) does not stop it.
    nextDue_ += period_;
    Arm();
    down_->OnNext(index_++);
  }

  ObserverPtr<std::int64_t> down_;
  double period_;
  SchedulerRef scheduler_;
  double nextDue_;
  std::int64_t index_ = 0;
  Disposable pending_;
  bool disposed_ = false;
};

}  // namespace

Observable<Unit> Timer(double dueSeconds, SchedulerRef scheduler) {
  const double delay = dueSeconds > 0.0 ? dueSeconds : 0.0;
  return Create<Unit>([delay, scheduler](ObserverPtr<Unit> down) {
    return scheduler.ScheduleAt(scheduler.Now() + delay, [down] {
      down->OnNext(Unit{});
      down->OnCompleted();
    });
  });
}

Observable<std::int64_t> Interval(double periodSeconds, SchedulerRef scheduler) {
  if (!(periodSeconds > 0.0)) throw std::invalid_argument("Interval: the period must be positive");
  return Create<std::int64_t>([periodSeconds, scheduler](ObserverPtr<std::int64_t> down) {
    auto state = std::make_shared<IntervalState>(std::move(down), periodSeconds, scheduler);
    state->Arm();
    return detail::HandleTo(state);
  });
}

}  // namespace platform::reactive
