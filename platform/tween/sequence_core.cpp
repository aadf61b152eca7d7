#include "platform/tween/sequence_core.h"

#include "platform/core/log.h"

namespace platform::tween::detail {

void SequenceCore::Insert(double at, std::shared_ptr<TweenCore> child) {
  if (!child) return;
  if (Locked() || child->parent || child.get() == this) {
    Log::Warning("Tween: a sequence takes tweens only before it starts, and each tween once");
    return;
  }
  if (child->Endless()) {
    Log::Warning("Tween: an endless tween inside a sequence plays one loop");
    child->loops = 1;
  }
  at += child->delay;
  child->delay = 0;
  child->delayElapsed = 0;
  child->parent = this;
  child->EndUsualRun();
  child->mode = mode;
  lastStart_ = at;
  Item item;
  item.at = at;
  item.tween = std::move(child);
  Extend(item.End());
  items_.push_back(std::move(item));
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
  if (Locked()) {
    Log::Warning("Tween: a sequence takes callbacks only before it starts");
    return;
  }
  Item item;
  item.at = at < 0 ? 0 : at;
  item.callback = std::move(callback);
  Extend(item.at);
  items_.push_back(std::move(item));
}

void SequenceCore::PrependInterval(double seconds) {
  if (Locked() || seconds <= 0) return;
  for (auto& item : items_) item.at += seconds;
  lastStart_ += seconds;
  duration += seconds;
}

void SequenceCore::RenderLoop(int loopIndex, double localTime) {
  if (localTime > duration) localTime = duration;
  double position = Forward(loopIndex) ? localTime : duration - localTime;
  if ((ease != Ease::Linear || HasCustomEase()) && duration > 0) {
    float t = static_cast<float>(position / duration);
    position = t <= 0 ? 0 : (t >= 1 ? duration : EaseAt(t) * duration);
  }
  // Linear time stays in double, so that children start exactly on their marks.
  Render(position);
}

void SequenceCore::Render(double position) {
  double from = previous_;
  previous_ = position;
  if (position >= from) {
    for (std::size_t i = 0; i < items_.size() && active; ++i) {
      // Items are fixed once the sequence has started, so references stay valid.
      const Item& item = items_[i];
      if (item.tween) {
        if (item.at <= position && item.End() > from) item.tween->GoTo(position - item.at);
      } else if (item.at > from && item.at <= position && item.callback) {
        item.callback();
      }
    }
  } else {
    for (std::size_t i = items_.size(); i-- > 0 && active;) {
      const Item& item = items_[i];
      if (item.tween) {
        if (item.at < from && item.End() >= position && item.tween->started) item.tween->GoTo(position - item.at);
      } else if (item.at >= position && item.at < from && item.callback) {
        item.callback();
      }
    }
  }
}

void SequenceCore::OnLoopRestart() {
  if (loopType == LoopType::Yoyo) return;  // the next loop plays back from here
  for (std::size_t i = items_.size(); i-- > 0;) {
    auto& tween = items_[i].tween;
    if (tween && tween->started) tween->GoTo(0);
  }
  previous_ = -1;
}

void SequenceCore::OnRewound() {
  for (std::size_t i = items_.size(); i-- > 0;) {
    auto& tween = items_[i].tween;
    if (tween && tween->started) tween->GoTo(0);
  }
  previous_ = -1;
}

void SequenceCore::OnKilled() {
  for (auto& item : items_)
    if (item.tween) {
      item.tween->active = false;
      item.tween->OnKilled();
    }
}

}  // namespace platform::tween::detail
