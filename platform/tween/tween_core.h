#pragma once

// The state machine behind a tween handle. Game code uses Tween (tween.h); this header is for
// the tween library's own kinds (value, sequence, path, shake).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/tween/ease.h"

namespace platform::tween {

enum class LoopType { Restart, Yoyo, Incremental };
enum class UpdateMode { Normal, Unscaled, Physics };

namespace detail {

// Frame deltas are floats; sums of them land a hair short of round numbers.
inline constexpr double kTimeEpsilon = 1e-6;

class TweenCore;
struct UsualRun;

// One stretch of the pass over a lane's records.
struct UsualPass {
  UsualRun* runs;
  std::size_t count;
  // The frame's scaled and unscaled delta; NaN when that clock stands still.
  double delta[2];
  const bool* touched;  // the lane's flag
  std::size_t at;       // the record being played, then the next one to look at
};

// Plays, from pass.at on, the records that can be played from the record alone and are played
// by this same function: a setter of type `Callable` (inlined here), the unscaled clock or
// not, a target to check or not. True when it stopped after the setter of pass.at touched the
// lane; false when pass.at is a record it does not play.
template <typename Callable, bool Unscaled, bool ChecksTarget>
bool PlayUsualFrames(UsualPass& pass);

using PlayFrames = bool (*)(UsualPass&);

// What the pass calls for one record: the function that plays it and the setter's state.
struct SetterCall {
  PlayFrames play = nullptr;
  alignas(8) unsigned char state[16] = {};

  // Calls a copy: a setter that makes tweens may move the records, this one among them.
  template <typename Callable>
  [[gnu::always_inline]] void Call(float v) const {
    const Callable callable = *std::launder(reinterpret_cast<const Callable*>(state));
    callable(v);
  }
};

// The first frame of a run, played by dividing by the duration as the core would.
template <typename Callable>
bool PlayFirstUsualFrame(UsualPass& pass);

// By clock and target check, then the first frame of a run.
template <typename Callable>
inline constexpr PlayFrames kPlayFrames[5] = {
    &PlayUsualFrames<Callable, false, false>, &PlayUsualFrames<Callable, false, true>,
    &PlayUsualFrames<Callable, true, false>, &PlayUsualFrames<Callable, true, true>, &PlayFirstUsualFrame<Callable>};

// A float setter called straight from the pass: a small, trivially copyable callable (most
// lambdas) lives in the record itself; anything else is reached through its std::function.
class FloatSetter {
 public:
  template <typename F>
  static constexpr bool kInline = std::is_trivially_copyable_v<F> && sizeof(F) <= 16 && alignof(F) <= 8 &&
                                  std::is_invocable_v<const F&, float>;

  FloatSetter() = default;
  // Empty unless `f` fits; only a callable whose copies behave alike (const and trivially
  // copyable) is copied here beside its std::function.
  template <typename F>
  static FloatSetter Inline(const F& f) {
    FloatSetter s;
    if constexpr (kInline<std::decay_t<F>>) {
      using Callable = std::decay_t<F>;
      ::new (static_cast<void*>(s.state_)) Callable(f);
      s.plays_ = kPlayFrames<Callable>;
    }
    return s;
  }
  static FloatSetter Calling(const std::function<void(float)>* function) { return Inline(CallFunction{function}); }
  explicit operator bool() const { return plays_ != nullptr; }
  // How a record of a tween on this clock, with or without a target to check, calls it.
  SetterCall For(bool unscaled, bool checksTarget) const {
    SetterCall call;
    call.play = plays_[PlayIndex(unscaled, checksTarget)];
    std::memcpy(call.state, state_, sizeof state_);
    return call;
  }
  static constexpr int PlayIndex(bool unscaled, bool checksTarget) { return (unscaled ? 2 : 0) + (checksTarget ? 1 : 0); }
  PlayFrames FirstFrame() const { return plays_[4]; }

 private:
  struct CallFunction {
    const std::function<void(float)>* function;
    void operator()(float v) const {
      if (*function) (*function)(v);
    }
  };

  const PlayFrames* plays_ = nullptr;
  alignas(8) unsigned char state_[16] = {};
};

// The pass's record of one tween, kept in a dense array beside the manager's list. For a float
// value tween it holds a run of usual frames: what they read, copied from the core in the frame
// that began or last checked the run, so that the pass plays them without reading the core.
struct UsualRun {
  double time = 0;  // the tween's elapsed while `ahead`
  // The pass plays the frame from the record while time + kTimeEpsilon < gate: `end`, or zero
  // while the core must check its frames itself (paused, linked, a callback, ease or update
  // mode set since) or plays what the record does not (a custom ease, an update callback,
  // incremental loops past the first).
  double gate = 0;
  double loopStart = 0;
  double inverseDuration = 0;
  // Progress p shows as flipFrom + flipSign * p: p forwards, 1 - p backwards (yoyo), without a
  // branch on the direction, which turns at each tween's own pace.
  float flipFrom = 0, flipSign = 1;
  float from = 0, delta = 0;  // the lerp's start value and end minus start
  Ease ease = Ease::Linear;
  bool unscaled = false;
  // The record's time is the tween's: the pass moved it on without writing the core.
  bool ahead = false;
  const Lifeline* life = nullptr;  // the target's, if the tween has one
  SetterCall set;
  // While a run is kept no loop ends before this; zero when none is (a jump, a kill, new loops
  // or delay), so the next frame takes the full checks again.
  double end = 0;

  [[gnu::always_inline]] float Progress(double at) const {
    float t = static_cast<float>((at - loopStart) * inverseDuration);
    if (t > 1.0f) t = 1.0f;
    return flipFrom + flipSign * t;
  }
  // Eased progress of a named ease at `at`, exact at the ends.
  [[gnu::always_inline]] float Eased(double at) const {
    const float t = Progress(at);
    return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : EvaluateNamed(ease, t));
  }
};

template <typename Callable, bool Unscaled, bool ChecksTarget>
bool PlayUsualFrames(UsualPass& pass) {
  // Locals: a setter's store may alias nothing the loop reads but the records.
  UsualRun* const runs = pass.runs;
  const std::size_t count = pass.count;
  const double delta = pass.delta[Unscaled ? 1 : 0];
  const bool* const touched = pass.touched;
  const PlayFrames self = &PlayUsualFrames<Callable, Unscaled, ChecksTarget>;
  std::size_t i = pass.at;
  for (; i != count; ++i) {
    UsualRun& run = runs[i];
    // A shared machine's memory is slow to answer: ask a few records ahead (an address past
    // the end is harmless, a prefetch never faults).
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(&run) + 6 * sizeof(UsualRun)));
    const double time = run.time + delta;
    if (!(time + kTimeEpsilon < run.gate && run.set.play == self && (!ChecksTarget || run.life->target))) [[unlikely]]
      break;
    run.time = time;
    const float eased = run.Eased(time);
    try {
      run.set.Call<Callable>(run.from + run.delta * eased);
    } catch (...) {
      pass.at = i;
      throw;
    }
    if (*touched) [[unlikely]] {
      pass.at = i;
      return true;
    }
  }
  pass.at = i;
  return false;
}

template <typename Callable>
bool PlayFirstUsualFrame(UsualPass& pass) {
  const std::size_t i = pass.at;
  UsualRun& run = pass.runs[i];
  const double time = run.time + pass.delta[run.unscaled ? 1 : 0];
  if (!(time + kTimeEpsilon < run.gate && (!run.life || run.life->target))) return false;
  // Until this frame inverseDuration holds the duration itself.
  const double duration = run.inverseDuration;
  run.time = time;
  float t = static_cast<float>((time - run.loopStart) / duration);
  if (t > 1.0f) t = 1.0f;
  t = run.flipFrom + run.flipSign * t;
  const float eased = t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : EvaluateNamed(run.ease, t));
  const float value = run.from + run.delta * eased;
  // As the core's frame leaves the record; before the setter, which may move the records.
  run.inverseDuration = 1.0 / duration;
  run.end = run.gate;
  run.ahead = true;
  run.set.play = kPlayFrames<Callable>[FloatSetter::PlayIndex(run.unscaled, run.life != nullptr)];
  run.set.Call<Callable>(value);
  if (*pass.touched) return true;
  pass.at = i + 1;
  return false;
}

// One of the manager's lists, with a record per tween at the same index.
struct TweenLane {
  std::vector<std::shared_ptr<TweenCore>> cores;
  std::vector<UsualRun> runs;
  // A record was changed from outside the pass, or a tween added: the pass looks again.
  bool touched = false;
};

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
  double elapsed = 0;  // since the start, delay excluded; see CurrentElapsed
  std::uint64_t createdFrame = 0;
  TweenCore* parent = nullptr;  // the owning sequence
  // Set by shortcuts on components: the tween dies quietly with its target.
  std::shared_ptr<Lifeline> targetLife;
  const void* target = nullptr;

  // The record of this tween in the manager's pass (null outside it). A change that may end or
  // hold the run of usual frames kept there writes through.
  void EndUsualRun() {
    if (!lane_) return;
    UsualRun& run = lane_->runs[slot_];
    if (run.ahead) {
      elapsed = run.time;
      run.ahead = false;
    }
    run.end = run.gate = 0;
    lane_->touched = true;
  }
  void HoldUsualRun() {
    if (!lane_) return;
    lane_->runs[slot_].gate = 0;
    lane_->touched = true;
  }
  // Elapsed, also while the pass keeps it in the record.
  double CurrentElapsed() const {
    if (lane_ && lane_->runs[slot_].ahead) return lane_->runs[slot_].time;
    return elapsed;
  }
  void JoinLane(TweenLane* lane, std::uint32_t slot) {
    lane_ = lane;
    slot_ = slot;
  }

  // What most tweens never set, kept out of the pass's way and made on first use.
  struct Extras {
    EaseFunction customEase;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    Ref<GameObject> link;
    std::string id;
  };
  Extras& More() {
    // A callback or ease may be what changes: the pass asks the tween again.
    HoldUsualRun();
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
  }
  bool HasCustomEase() const { return extras_ && extras_->customEase; }
  // What the pass leaves to the core: a custom ease or an update callback.
  bool EasesOrCallsBackItself() const { return HasCustomEase() || (extras_ && extras_->onUpdate); }
  // The update callback, if any, after a value was set; false when it killed this tween.
  bool FireUpdate() { return Fire(&Extras::onUpdate); }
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
  void BeginUsualRun(UsualRun& run) const {
    const double loopEnd = (completedLoops + 1.0) * duration * kWellInsideLoop;
    run.end = Endless() || loopEnd < FullDuration() ? loopEnd : FullDuration();
    run.loopStart = completedLoops * duration;
    run.inverseDuration = 1.0 / duration;
    const bool forward = Forward(completedLoops);
    run.flipFrom = forward ? 0.0f : 1.0f;
    run.flipSign = forward ? 1.0f : -1.0f;
  }
  // Eased progress at `time` within the run of usual frames.
  [[gnu::always_inline]] float UsualEasedAt(const UsualRun& run, double time) const {
    const float t = run.Progress(time);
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
  TweenLane* lane_ = nullptr;
  std::uint32_t slot_ = 0;
};

}  // namespace detail
}  // namespace platform::tween
