#include "platform/reactive/scheduler.h"

#include <exception>
#include <map>
#include <stdexcept>
#include <utility>

#include "platform/core/log.h"

namespace platform::reactive {
namespace detail {
namespace {

void RunLogged(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    Log::Exception(error, "[FrameScheduler] scheduled work");
  } catch (...) {
    Log::Exception("[FrameScheduler] scheduled work: unknown error");
  }
}

}  // namespace

class SchedulerCore : public std::enable_shared_from_this<SchedulerCore> {
 public:
  double Now() const { return nowSource_ ? nowSource_() : now_; }
  std::int64_t FrameCount() const { return frameSource_ ? frameSource_() : frame_; }

  Disposable ScheduleAt(double due, std::function<void()> action) {
    const std::uint64_t seq = nextSeq_++;
    timed_.emplace(TimedKey{due, seq}, std::move(action));
    std::weak_ptr<SchedulerCore> weak = weak_from_this();
    return Disposable::Create([weak, due, seq] {
      if (auto core = weak.lock()) core->timed_.erase(TimedKey{due, seq});
    });
  }

  Disposable ScheduleFrames(std::int64_t frames, std::function<void()> action) {
    if (frames < 0) throw std::invalid_argument("ScheduleFrames: negative frame count");
    const std::int64_t due = FrameCount() + frames;
    const std::uint64_t seq = nextSeq_++;
    framed_.emplace(FrameKey{due, seq}, std::move(action));
    std::weak_ptr<SchedulerCore> weak = weak_from_this();
    return Disposable::Create([weak, due, seq] {
      if (auto core = weak.lock()) core->framed_.erase(FrameKey{due, seq});
    });
  }

  void Advance(double now, std::int64_t frame) {
    if (advancing_) throw std::logic_error("FrameScheduler::Advance called from scheduled work");
    const auto keepAlive = shared_from_this();
    advancing_ = true;
    now_ = now;
    frame_ = frame;
    const std::uint64_t limit = nextSeq_;
    try {
      RunDue(timed_, [&](const TimedKey& key) { return key.due <= now + kDueTolerance; }, limit);
      RunDue(framed_, [&](const FrameKey& key) { return key.due <= frame; }, limit);
    } catch (...) {
      advancing_ = false;
      throw;
    }
    advancing_ = false;
  }

  void SetTimeSource(std::function<double()> now, std::function<std::int64_t()> frame) {
    nowSource_ = std::move(now);
    frameSource_ = std::move(frame);
  }

  void Reset(double now, std::int64_t frame) {
    // Moved out first: destroying pending work may release things that schedule again.
    auto timed = std::move(timed_);
    auto framed = std::move(framed_);
    timed_.clear();
    framed_.clear();
    nowSource_ = nullptr;
    frameSource_ = nullptr;
    now_ = now;
    frame_ = frame;
  }

  std::size_t PendingCount() const { return timed_.size() + framed_.size(); }

 private:
  struct TimedKey {
    double due;
    std::uint64_t seq;
    bool operator<(const TimedKey& other) const {
      return due != other.due ? due < other.due : seq < other.seq;
    }
  };
  struct FrameKey {
    std::int64_t due;
    std::uint64_t seq;
    bool operator<(const FrameKey& other) const {
      return due != other.due ? due < other.due : seq < other.seq;
    }
  };

  // Runs one due item at a time from the front, so work may cancel or add items as it runs.
  template <class Map, class IsDue>
  static void RunDue(Map& queue, IsDue isDue, std::uint64_t limit) {
    for (;;) {
      auto it = queue.begin();
      while (it != queue.end() && isDue(it->first) && it->first.seq >= limit) ++it;
      if (it == queue.end() || !isDue(it->first)) return;
      std::function<void()> action = std::move(it->second);
      queue.erase(it);
      RunLogged(action);
    }
  }

  std::map<TimedKey, std::function<void()>> timed_;
  std::map<FrameKey, std::function<void()>> framed_;
  std::function<double()> nowSource_;
  std::function<std::int64_t()> frameSource_;
  double now_ = 0.0;
  std::int64_t frame_ = 0;
  std::uint64_t nextSeq_ = 0;
  bool advancing_ = false;
};

}  // namespace detail

FrameScheduler::FrameScheduler() : core_(std::make_shared<detail::SchedulerCore>()) {}
FrameScheduler::~FrameScheduler() = default;

double FrameScheduler::Now() const { return core_->Now(); }
std::int64_t FrameScheduler::FrameCount() const { return core_->FrameCount(); }

Disposable FrameScheduler::Schedule(double delaySeconds, std::function<void()> action) {
  return core_->ScheduleAt(core_->Now() + (delaySeconds > 0.0 ? delaySeconds : 0.0), std::move(action));
}

Disposable FrameScheduler::ScheduleAt(double dueTime, std::function<void()> action) {
  return core_->ScheduleAt(dueTime, std::move(action));
}

Disposable FrameScheduler::ScheduleFrames(std::int64_t frames, std::function<void()> action) {
  return core_->ScheduleFrames(frames, std::move(action));
}

void FrameScheduler::Advance(double now, std::int64_t frame) { core_->Advance(now, frame); }

void FrameScheduler::SetTimeSource(std::function<double()> now, std::function<std::int64_t()> frame) {
  core_->SetTimeSource(std::move(now), std::move(frame));
}

void FrameScheduler::Reset(double now, std::int64_t frame) { core_->Reset(now, frame); }

std::size_t FrameScheduler::PendingCount() const { return core_->PendingCount(); }

double SchedulerRef::Now() const {
  auto core = core_.lock();
  return core ? core->Now() : 0.0;
}

std::int64_t SchedulerRef::FrameCount() const {
  auto core = core_.lock();
  return core ? core->FrameCount() : 0;
}

Disposable SchedulerRef::ScheduleAt(double dueTime, std::function<void()> action) const {
  auto core = core_.lock();
  return core ? core->ScheduleAt(dueTime, std::move(action)) : Disposable();
}

Disposable SchedulerRef::ScheduleFrames(std::int64_t frames, std::function<void()> action) const {
  auto core = core_.lock();
  return core ? core->ScheduleFrames(frames, std::move(action)) : Disposable();
}

FrameScheduler& Schedulers::GameTime() {
  static FrameScheduler scheduler;
  return scheduler;
}

FrameScheduler& Schedulers::RealTime() {
  static FrameScheduler scheduler;
  return scheduler;
}

}  // namespace platform::reactive
