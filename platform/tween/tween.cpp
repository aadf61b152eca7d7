#include "platform/tween/tween.h"

#include "platform/core/log.h"
#include "platform/tween/sequence_core.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/value_tween.h"

namespace platform::tween {
namespace detail {
namespace {

class EmptyTween final : public TweenCore {};

template <typename T>
Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                FloatSetter direct = {}) {
  auto core = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, direct);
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

Tween Tween::ToFloat(std::function<float()> getter, std::function<void(float)> setter, detail::FloatSetter direct,
                     float end, float duration) {
  if (!setter) direct = {};
  return MakeValue<float>(std::move(getter), std::move(setter), end, duration, direct);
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
  if (callback) core->More().onComplete = std::move(callback);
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
    core_->HoldUsualRun();
    if (core_->HasCustomEase()) core_->More().customEase = nullptr;
  }
  return *this;
}

Tween& Tween::SetEase(EaseFunction ease) {
  if (core_) core_->More().customEase = std::move(ease);
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (core_) {
    // The curve's own time span maps onto the tween's progress.
    core_->More().customEase = [curve](float t) {
      return curve.Evaluate(curve.StartTime() + t * (curve.EndTime() - curve.StartTime()));
    };
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (core_ && !core_->parent) {
    core_->delay = seconds > 0 ? seconds : 0;
    core_->EndUsualRun();
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    core_->loopType = type;
    core_->EndUsualRun();
  }
  return *this;
}

Tween& Tween::SetUpdate(UpdateMode mode) {
  if (core_ && !core_->parent) {
    core_->mode = mode;
    core_->HoldUsualRun();
  }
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
  if (core_) core_->More().id = std::move(id);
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
    core_->HoldUsualRun();
    core_->More().link = std::move(object);
    TweenManager::Current().NoteLinked();
  }
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  if (core_) core_->More().onStart = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (core_) core_->More().onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (core_) core_->More().onStepComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_) core_->More().onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
  if (core_) core_->More().onKill = std::move(callback);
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
  if (core_ && !core_->parent && core_->active) {
    core_->playing = false;
    core_->HoldUsualRun();
  }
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
