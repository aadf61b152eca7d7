#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/tween_core.h"

namespace platform::tween::detail {

// Tweens and callbacks placed on one timeline. Children start (read their start values) when
// the timeline first reaches them.
class SequenceCore : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  void Insert(double at, std::shared_ptr<TweenCore> child);
  void InsertCallback(double at, std::function<void()> callback);
  void Append(std::shared_ptr<TweenCore> child) { Insert(duration, std::move(child)); }
  void Join(std::shared_ptr<TweenCore> child) { Insert(lastStart_, std::move(child)); }
  void AppendInterval(double seconds) { duration += seconds > 0 ? seconds : 0; }
  void PrependInterval(double seconds);
  bool Locked() const { return started; }

 protected:
  void RenderLoop(int loopIndex, double localTime) override;
  void OnLoopRestart() override;
  void OnRewound() override;
  void OnKilled() override;

 private:
  struct Item {
    double at = 0;
    std::shared_ptr<TweenCore> tween;  // or a callback
    std::function<void()> callback;
    double End() const { return tween ? at + tween->FullDuration() : at; }
  };
  void Render(double position);
  void Extend(double end) { duration = end > duration ? end : duration; }

  std::vector<Item> items_;
  double lastStart_ = 0;
  // Where the timeline stood after the last render in this loop; below 0 before the first.
  double previous_ = -1;
};

}  // namespace platform::tween::detail
