#pragma once

// The state machine behind a tween handle. Game code uses Tween (tween.h); this header is for
// the tween library's own kinds (value, sequence, path, shake).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/tween/ease.h"

namespace platform::tween {

enum class LoopType { Restart, Yoyo, Incremental };
enum class UpdateMode { Normal, Unscaled, Physics };

namespace detail {

// Frame deltas are floats; sums of them land a hair short of round numbers.
inline constexpr double kTimeEpsilon = 1e-6;

class TweenCore {
 public:
  TweenCore() = default;
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Hot state and settings first, packed: one pass reads these for every tween.
  bool active = true;
  bool playing = true;
  bool started = false;
  bool complete = false;
  bool linked = false;
  bool autoKill = true;
  bool relative = false;
  // A float value tween: the manager plays its usual frames without a virtual call.
  bool floatValue = false;
  UpdateMode mode = UpdateMode::Normal;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: endless
  int completedLoops = 0;
  double duration = 0;  // one loop
  double delay = 0;
  double delayElapsed = 0;
  double elapsed = 0;  // since the start, delay excluded
  std::uint64_t createdFrame = 0;
  TweenCore* parent = nullptr;  // the owning sequence
  // Set by shortcuts on components: the tween dies quietly with its target.
  std::shared_ptr<Lifeline> targetLife;
  const void* target = nullptr;

  // What a run of usual frames reads, kept from the frame that began the run. While
  // time + kTimeEpsilon < usualEnd no loop ends; zero when a change may have ended the run
  // (a jump, a kill, new loops or delay), so the next frame takes the full checks again.
  double usualEnd = 0;
  double usualLoopStart = 0;
  double inverseDuration = 0;
  // Progress p shows as usualFlipFrom + usualFlipSign * p: p forwards, 1 - p backwards (yoyo),
  // without a branch on the direction, which turns at each tween's own pace.
  float usualFlipFrom = 0, usualFlipSign = 1;
  void EndUsualRun() { usualEnd = 0; }

  // What most tweens never set, kept out of the pass's way and made on first use.
  struct Extras {
    EaseFunction customEase;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    Ref<GameObject> link;
    std::string id;
  };
  Extras& More() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
  }
  bool HasCustomEase() const { return extras_ && extras_->customEase; }
  bool HasId(std::string_view id) const { return extras_ ? extras_->id == id : id.empty(); }
  // Linked to an object that is gone.
  bool LinkGone() const { return linked && !(extras_ && extras_->link); }

  bool IsActive() const;
  bool IsPlaying() const { return IsActive() && playing && !complete; }
  bool Endless() const { return loops < 0; }
  // All loops; only meaningful when not endless.
  double FullDuration() const { return duration * (loops < 0 ? 1 : loops); }

  // One pass of the manager; `frame` is the engine frame count.
  void Advance(double dt, std::uint64_t frame);
  // Moves to `time` since the start (forward fires loop and completion callbacks).
  void GoTo(double time, bool skipToLastLoop = false);
  void CompleteNow();
  void Kill(bool complete);
  void Restart();
  void Rewind();

  [[gnu::always_inline]] float EaseAt(float t) const { return HasCustomEase() ? extras_->customEase(t) : Evaluate(ease, t); }

  // A running tween's usual frame, reaching `time`: started, not zero-length, its end not
  // reached, and well inside the current loop, so that no loop ended.
  bool UsualFrame(double time) const {
    return started && duration > kTimeEpsilon && (Endless() || time + kTimeEpsilon < FullDuration()) &&
           WellInsideLoop(time);
  }
  // After a usual frame: the same bounds, kept for the frames that follow in this loop.
  void BeginUsualRun() {
    const double loopEnd = (completedLoops + 1.0) * duration * kWellInsideLoop;
    usualEnd = Endless() || loopEnd < FullDuration() ? loopEnd : FullDuration();
    usualLoopStart = completedLoops * duration;
    inverseDuration = 1.0 / duration;
    const bool forward = Forward(completedLoops);
    usualFlipFrom = forward ? 0.0f : 1.0f;
    usualFlipSign = forward ? 1.0f : -1.0f;
  }
  // Eased progress at `time` within the run of usual frames.
  [[gnu::always_inline]] float UsualEasedAt(double time) const {
    float t = static_cast<float>((time - usualLoopStart) * inverseDuration);
    if (t > 1.0f) t = 1.0f;
    t = usualFlipFrom + usualFlipSign * t;
    return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : EaseAt(t));
  }
  // Eased progress of a loop at localTime in [0, duration], mirrored for yoyo.
  float EasedAt(int loopIndex, double localTime) const {
    float t = duration > 0 ? static_cast<float>(localTime / duration) : 1.0f;
    if (t > 1.0f) t = 1.0f;
    if (!Forward(loopIndex)) t = 1.0f - t;
    // Exact end points whatever the curve does between them.
    return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : EaseAt(t));
  }

 protected:
  friend class SequenceCore;
  // Reads start values; runs at the first update after the delay.
  virtual void Startup() {}
  // Shows one loop at localTime in [0, duration].
  virtual void RenderLoop(int loopIndex, double localTime);
  // Applies eased progress of a loop (already mirrored for yoyo).
  virtual void Apply(float eased, int loopIndex) {
    (void)eased;
    (void)loopIndex;
  }
  // A loop ended and the next one begins.
  virtual void OnLoopRestart() {}
  virtual void OnRewound() {}
  virtual void OnKilled() {}

  bool Forward(int loopIndex) const { return loopType != LoopType::Yoyo || loopIndex % 2 == 0; }
  // Runs a callback if set; false when it killed this tween.
  bool Fire(std::function<void()> Extras::*callback) {
    if (extras_ && extras_.get()->*callback) (extras_.get()->*callback)();
    return active;
  }

 private:
  void Finish();
  // Short of the current loop's end by far more than rounding, no loop can have ended: the
  // common case skips the division that finds how many did.
  static constexpr double kWellInsideLoop = 1.0 - 0x1p-40;
  bool WellInsideLoop(double time) const {
    return time + kTimeEpsilon < (completedLoops + 1.0) * duration * kWellInsideLoop;
  }

  std::unique_ptr<Extras> extras_;
};

}  // namespace detail
}  // namespace platform::tween
