#pragma once

// Tweens of a value through a getter and a setter. Only the tween library includes this.

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/core/math.h"
#include "platform/tween/tween_core.h"

namespace platform::tween::detail {

template <typename T>
struct ValueTraits {
  static T Lerp(T a, T b, float t) { return a + (b - a) * t; }
  static T Add(T a, T b) { return a + b; }
  static T Step(T a, T b, int loops) { return (b - a) * static_cast<float>(loops); }
};

template <>
struct ValueTraits<Color> {
  static Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static Color Step(Color a, Color b, int loops) {
    float n = static_cast<float>(loops);
    return {(b.r - a.r) * n, (b.g - a.g) * n, (b.b - a.b) * n, (b.a - a.a) * n};
  }
};

// Unclamped so that overshooting eases overshoot the turn too.
inline Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float dot = Quaternion::Dot(a, b);
  if (dot < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  if (dot > 0.9995f) {
    Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return q.Normalized();
  }
  float theta = std::acos(dot);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

template <>
struct ValueTraits<Quaternion> {
  static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, t); }
  static Quaternion Add(Quaternion a, Quaternion b) { return a * b; }
};

template <typename T>
class ValueTween final : public TweenCore {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, FloatSetter direct = {})
      : setter_(std::move(setter)), getter_(std::move(getter)), endValue_(end), direct_(direct) {
    floatValue = std::is_same_v<T, float>;
  }
  void SetFrom(T from) { from_ = from; }

  // Advance for a frame in which only the value moves, with no virtual call; false, with
  // nothing changed, in every other case (Advance plays those). `run` is this tween's record
  // in the pass, which it keeps for the frames that follow.
  [[gnu::always_inline]] bool AdvanceUsual(UsualRun& run, double dt, std::uint64_t frame) {
    const double time = elapsed + dt;
    // Within a run of usual frames only what may change from outside is checked again.
    if (time + kTimeEpsilon < run.end && active && playing && !parent && !linked &&
        !(targetLife && !targetLife->target) && dt > 0) {
      elapsed = time;
      Recheck(run);
      Apply(UsualEasedAt(run, time), completedLoops);
      FireUpdate();
      return true;
    }
    if (!MayPlayUsualFrame() || frame == createdFrame || dt <= 0) return false;
    if (!UsualFrame(time)) return false;
    elapsed = time;
    BeginUsualRun(run);
    Recheck(run);
    const int loop = completedLoops;
    Apply(EasedAt(loop, time - loop * duration), loop);
    FireUpdate();
    return true;
  }

  // After a frame the core played that left no run (the tween started, a loop ended): when the
  // next frame may begin a run, the record plays that frame as AdvanceUsual would.
  void PrepareUsualRun(UsualRun& run) {
    if (!MayPlayUsualFrame() || !started || !(duration > kTimeEpsilon)) return;
    BeginUsualRun(run);
    Recheck(run);
    run.end = 0;
    if (run.gate == 0) return;
    run.inverseDuration = duration;
    run.set.play = Setter().FirstFrame();
  }

 protected:
  void Startup() override {
    start_ = from_ ? *from_ : (getter_ ? getter_() : T{});
    end_ = relative ? ValueTraits<T>::Add(start_, endValue_) : endValue_;
  }
  void Apply(float eased, int loopIndex) override {
    T value;
    if constexpr (std::is_same_v<T, Quaternion>) {
      value = ValueTraits<T>::Lerp(start_, end_, eased);
      (void)loopIndex;
    } else {
      value = ValueTraits<T>::Lerp(start_, end_, eased);
      if (loopType == LoopType::Incremental && loopIndex > 0)
        value = ValueTraits<T>::Add(value, ValueTraits<T>::Step(start_, end_, loopIndex));
    }
    if (setter_) setter_(value);
  }

 private:
  // What Apply reads first, next to the core's hot state; the rest is read once at the start.
  T start_{}, end_{};
  std::function<void(T)> setter_;
  std::function<T()> getter_;
  T endValue_;
  std::optional<T> from_;
  FloatSetter direct_;

  // What AdvanceUsual needs of the tween's state to play a frame that begins a run.
  bool MayPlayUsualFrame() const {
    return !(!active || parent || linked || (targetLife && !targetLife->target) || !playing || complete ||
             delayElapsed < delay);
  }
  FloatSetter Setter() const { return direct_ ? direct_ : FloatSetter::Calling(&setter_); }

  // Copies into the run what its frames read, as Apply would use it now; the pass plays the
  // next frames from the copy unless the core's state holds it.
  void Recheck(UsualRun& run) {
    run.from = start_;
    run.delta = end_ - start_;
    run.ease = ease;
    run.life = targetLife.get();
    run.unscaled = mode == UpdateMode::Unscaled;
    run.set = Setter().For(run.unscaled, run.life != nullptr);
    // The pass plays only the plain lerp of a named ease.
    const bool plain = !EasesOrCallsBackItself() && IsNamedEase(ease) &&
                       !(loopType == LoopType::Incremental && completedLoops > 0);
    run.gate = plain ? run.end : 0;
  }
};

}  // namespace platform::tween::detail
