#include "platform/tween/tween.h"

#include <cmath>
#include <optional>

#include "platform/engine/log.h"
#include "platform/tween/sequence_core.h"
#include "platform/tween/tween_manager.h"

namespace platform::tween {
namespace detail {
namespace {

// Frame deltas are floats; sums of them land a hair short of round numbers.
constexpr double kEpsilon = 1e-6;

}  // namespace

// ---------------------------------------------------------------- core

bool TweenCore::IsActive() const {
  if (!active) return false;
  if (linked && !link) return false;
  return true;
}

void TweenCore::Advance(double dt, std::uint64_t frame) {
  if (!active || parent) return;
  if ((linked && !link) || (targetLife && !targetLife->target)) {
    Kill(false);
    return;
  }
  // A frozen clock holds everything still, even a tween that has yet to start.
  if (!playing || complete || frame == createdFrame || dt <= 0) return;
  if (delayElapsed < delay) {
    delayElapsed += dt;
    if (delayElapsed + kEpsilon < delay) return;
    dt = delayElapsed > delay ? delayElapsed - delay : 0;
    delayElapsed = delay;
  }
  GoTo(elapsed + dt);
}

void TweenCore::GoTo(double time, bool skipToLastLoop) {
  if (!active) return;
  if (targetLife && !targetLife->target) {
    // Its target is gone: nothing left to drive.
    active = false;
    return;
  }
  if (!started) {
    started = true;
    Startup();
    if (!Fire(onStart)) return;
  }
  if (time < 0) time = 0;
  if (complete && time >= elapsed) return;

  if (duration <= kEpsilon) {
    // Nothing to wait for: every loop ends at once (an endless one ends one loop per pass).
    int last = Endless() ? completedLoops : loops - 1;
    RenderLoop(last, duration);
    completedLoops = last + 1;
    if (!Fire(onUpdate) || !Fire(onStepComplete)) return;
    if (!Endless()) Finish();
    return;
  }

  if (!Endless() && time + kEpsilon >= FullDuration()) time = FullDuration();

  if (time < elapsed) {
    // Backwards (rewind, or a sequence playing back): no loop callbacks.
    int loop = static_cast<int>(std::floor(time / duration));
    if (!Endless() && loop > loops - 1) loop = loops - 1;
    completedLoops = loop;
    complete = false;
    elapsed = time;
    RenderLoop(loop, time - loop * duration);
    Fire(onUpdate);
    return;
  }

  double loopsReached = std::floor((time + kEpsilon) / duration);
  int target = loopsReached > 2147483647.0 ? 2147483647 : static_cast<int>(loopsReached);
  if (!Endless() && target > loops) target = loops;
  if (skipToLastLoop && target - completedLoops > 1) {
    completedLoops = target - 1;
    OnLoopRestart();
  }
  while (completedLoops < target) {
    RenderLoop(completedLoops, duration);
    ++completedLoops;
    elapsed = completedLoops * duration;
    if (!Fire(onUpdate) || !Fire(onStepComplete)) return;
    if (!Endless() && completedLoops >= loops) {
      Finish();
      return;
    }
    OnLoopRestart();
    if (!active) return;
  }
  elapsed = time;
  RenderLoop(completedLoops, time - completedLoops * duration);
  Fire(onUpdate);
}

void TweenCore::RenderLoop(int loopIndex, double localTime) {
  float t = duration > 0 ? static_cast<float>(localTime / duration) : 1.0f;
  if (t > 1.0f) t = 1.0f;
  if (!Forward(loopIndex)) t = 1.0f - t;
  // Exact end points whatever the curve does between them.
  float eased = t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : EaseAt(t));
  Apply(eased, loopIndex);
}

void TweenCore::Finish() {
  complete = true;
  if (!Fire(onComplete)) return;
  if (autoKill && !parent) Kill(false);
}

void TweenCore::CompleteNow() {
  if (!active || complete) return;
  delayElapsed = delay;
  if (!Endless()) {
    GoTo(FullDuration(), /*skipToLastLoop=*/true);
    return;
  }
  if (!started) {
    started = true;
    Startup();
    if (!Fire(onStart)) return;
  }
  RenderLoop(completedLoops, duration);
  elapsed = (completedLoops + 1) * duration;
  if (!Fire(onUpdate)) return;
  Finish();
}

void TweenCore::Kill(bool completeFirst) {
  if (!active) return;
  if (completeFirst) CompleteNow();
  if (!active) return;
  active = false;
  OnKilled();
  if (onKill) onKill();
}

void TweenCore::Restart() {
  Rewind();
  playing = true;
}

void TweenCore::Rewind() {
  if (!active) return;
  if (started) GoTo(0);
  elapsed = 0;
  completedLoops = 0;
  complete = false;
  delayElapsed = 0;
  playing = false;
  OnRewound();
}

// ---------------------------------------------------------------- sequence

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
  if ((ease != Ease::Linear || customEase) && duration > 0) {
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

// ---------------------------------------------------------------- value kinds

namespace {

template <typename T>
struct Traits {
  static T Lerp(T a, T b, float t) { return a + (b - a) * t; }
  static T Add(T a, T b) { return a + b; }
  static T Step(T a, T b, int loops) { return (b - a) * static_cast<float>(loops); }
};

template <>
struct Traits<Color> {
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
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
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
struct Traits<Quaternion> {
  static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, t); }
  static Quaternion Add(Quaternion a, Quaternion b) { return a * b; }
};

template <typename T>
class ValueTween final : public TweenCore {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), endValue_(end) {}
  void SetFrom(T from) { from_ = from; }

 protected:
  void Startup() override {
    start_ = from_ ? *from_ : (getter_ ? getter_() : T{});
    end_ = relative ? Traits<T>::Add(start_, endValue_) : endValue_;
  }
  void Apply(float eased, int loopIndex) override {
    T value;
    if constexpr (std::is_same_v<T, Quaternion>) {
      value = Traits<T>::Lerp(start_, end_, eased);
      (void)loopIndex;
    } else {
      value = Traits<T>::Lerp(start_, end_, eased);
      if (loopType == LoopType::Incremental && loopIndex > 0)
        value = Traits<T>::Add(value, Traits<T>::Step(start_, end_, loopIndex));
    }
    if (setter_) setter_(value);
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T endValue_;
  std::optional<T> from_;
  T start_{}, end_{};
};

class EmptyTween final : public TweenCore {};

template <typename T>
Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  auto core = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end);
  core->duration = duration > 0 ? duration : 0;
  TweenManager::Current().Add(core);
  return Tween(core);
}

SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core) {
  auto* sequence = dynamic_cast<SequenceCore*>(core.get());
  if (core && !sequence) Log::Warning("Tween: only a sequence takes items");
  return sequence;
}

}  // namespace
}  // namespace detail

// ---------------------------------------------------------------- handle

using detail::MakeValue;

Tween Tween::ToValue(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  return MakeValue<float>(std::move(getter), std::move(setter), end, duration);
}

Tween Tween::ToValue(std::function<int()> getter, std::function<void(int)> setter, int end, float duration) {
  // Tweened as a float so that the steps between whole numbers are even.
  std::function<float()> get = getter ? std::function<float()>([g = std::move(getter)] { return static_cast<float>(g()); })
                                      : std::function<float()>();
  std::function<void(float)> set;
  if (setter) set = [s = std::move(setter)](float v) { s(Mathf::RoundToInt(v)); };
  return MakeValue<float>(std::move(get), std::move(set), static_cast<float>(end), duration);
}

Tween Tween::ToValue(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration) {
  return MakeValue<Vector2>(std::move(getter), std::move(setter), end, duration);
}

Tween Tween::ToValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
  return MakeValue<Vector3>(std::move(getter), std::move(setter), end, duration);
}

Tween Tween::ToValue(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
  return MakeValue<Color>(std::move(getter), std::move(setter), end, duration);
}

Tween Tween::ToValue(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                float duration) {
  return MakeValue<Quaternion>(std::move(getter), std::move(setter), end, duration);
}

Tween Tween::To(float from, float to, float duration, std::function<void(float)> onUpdate) {
  Tween t = MakeValue<float>({}, std::move(onUpdate), to, duration);
  static_cast<detail::ValueTween<float>&>(*t.core_).SetFrom(from);
  return t;
}

Tween Tween::To(int from, int to, float duration, std::function<void(int)> onUpdate) {
  std::function<void(float)> set;
  if (onUpdate) set = [s = std::move(onUpdate)](float v) { s(Mathf::RoundToInt(v)); };
  Tween t = MakeValue<float>({}, std::move(set), static_cast<float>(to), duration);
  static_cast<detail::ValueTween<float>&>(*t.core_).SetFrom(static_cast<float>(from));
  return t;
}

Tween Tween::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
  auto core = std::make_shared<detail::EmptyTween>();
  core->duration = delay > 0 ? delay : 0;
  core->ease = Ease::Linear;
  core->onComplete = std::move(callback);
  core->mode = unscaled ? UpdateMode::Unscaled : UpdateMode::Normal;
  TweenManager::Current().Add(core);
  return Tween(core);
}

Tween Tween::Sequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  TweenManager::Current().Add(core);
  return Tween(core);
}

Tween& Tween::SetEase(Ease ease) {
  if (core_) {
    core_->ease = ease;
    core_->customEase = nullptr;
  }
  return *this;
}

Tween& Tween::SetEase(EaseFunction ease) {
  if (core_) core_->customEase = std::move(ease);
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (core_) {
    // The curve's own time span maps onto the tween's progress.
    core_->customEase = [curve](float t) {
      return curve.Evaluate(curve.StartTime() + t * (curve.EndTime() - curve.StartTime()));
    };
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (core_ && !core_->parent) core_->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    core_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(UpdateMode mode) {
  if (core_ && !core_->parent) core_->mode = mode;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (core_) core_->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (core_) core_->relative = relative;
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (core_) core_->id = std::move(id);
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (core_) core_->target = target;
  return *this;
}

Tween& Tween::SetLink(GameObject& object) { return SetLink(Ref<GameObject>(object)); }

Tween& Tween::SetLink(Ref<GameObject> object) {
  if (core_) {
    core_->linked = true;
    core_->link = std::move(object);
    TweenManager::Current().NoteLinked();
  }
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  if (core_) core_->onStart = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (core_) core_->onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (core_) core_->onStepComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
  if (core_) core_->onKill = std::move(callback);
  return *this;
}

Tween& Tween::Append(Tween tween) {
  if (auto* s = detail::AsSequence(core_)) s->Append(tween.core_);
  return *this;
}
Tween& Tween::Join(Tween tween) {
  if (auto* s = detail::AsSequence(core_)) s->Join(tween.core_);
  return *this;
}
Tween& Tween::Insert(float at, Tween tween) {
  if (auto* s = detail::AsSequence(core_)) s->Insert(at < 0 ? 0 : at, tween.core_);
  return *this;
}
Tween& Tween::AppendInterval(float seconds) {
  if (auto* s = detail::AsSequence(core_); s && !s->Locked()) s->AppendInterval(seconds);
  return *this;
}
Tween& Tween::PrependInterval(float seconds) {
  if (auto* s = detail::AsSequence(core_)) s->PrependInterval(seconds);
  return *this;
}
Tween& Tween::AppendCallback(std::function<void()> callback) {
  if (auto* s = detail::AsSequence(core_)) s->InsertCallback(s->duration, std::move(callback));
  return *this;
}
Tween& Tween::InsertCallback(float at, std::function<void()> callback) {
  if (auto* s = detail::AsSequence(core_)) s->InsertCallback(at, std::move(callback));
  return *this;
}

// Inside a sequence a tween follows the sequence; its own controls do nothing.
void Tween::Play() {
  if (core_ && !core_->parent && core_->active) core_->playing = true;
}
void Tween::Pause() {
  if (core_ && !core_->parent && core_->active) core_->playing = false;
}
void Tween::Restart() {
  if (core_ && !core_->parent) core_->Restart();
}
void Tween::Rewind() {
  if (core_ && !core_->parent) core_->Rewind();
}
void Tween::Complete() {
  if (core_ && !core_->parent) core_->CompleteNow();
}
void Tween::Kill(bool complete) {
  if (core_ && !core_->parent) core_->Kill(complete);
}

WaitUntil Tween::AwaitCompletion() const {
  auto core = core_;
  return WaitUntil{[core] { return !core || !core->IsActive() || core->complete; }};
}

WaitUntil Tween::AwaitKill() const {
  auto core = core_;
  return WaitUntil{[core] { return !core || !core->IsActive(); }};
}

}  // namespace platform::tween
