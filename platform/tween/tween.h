#pragma once

// Tweens: values driven over time by the engine's tween passes.
//
//   fade_ = Tween::To([&] { return group.Alpha(); }, [&](float a) { group.SetAlpha(a); }, 1.0f, 0.6f)
//               .SetEase(Ease::Linear)
//               .SetUpdate(UpdateMode::Unscaled)
//               .SetLink(gameObject)
//               .OnComplete([this] { shown_ = true; });
//   co_await fade_.AwaitCompletion();
//
// A tween made during frame N first advances in frame N+1's tween pass and reads its start
// values then. It completes in the pass where its time reaches the duration, set exactly to
// its end value. An empty handle is safe to use and reads not active.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/math.h"
#include "platform/engine/routine.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_core.h"

namespace platform::tween {

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // Value tweens through a getter and a setter, from the value read at the start to `end`.
  // The value type is the getter's: float, int (rounded on every update), Vector2, Vector3,
  // Color or Quaternion.
  template <typename Getter, typename Setter, typename V = std::decay_t<std::invoke_result_t<Getter&>>>
  static Tween To(Getter getter, Setter setter, std::type_identity_t<V> end, float duration) {
    if constexpr (std::is_same_v<V, float>) {
      // A small setter is also kept where the tween pass calls it without std::function.
      const detail::FloatSetter direct = detail::FloatSetter::Inline(setter);
      return ToFloat(std::function<float()>(std::move(getter)), std::function<void(float)>(std::move(setter)), direct,
                     end, duration);
    } else {
      return ToValue(std::function<V()>(std::move(getter)), std::function<void(V)>(std::move(setter)), end, duration);
    }
  }
  static Tween ToValue(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  static Tween ToValue(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
  static Tween ToValue(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                       float duration);
  static Tween ToValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                       float duration);
  static Tween ToValue(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
  static Tween ToValue(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                       float duration);
  // Virtual tweens: a value that lives only in the callback.
  static Tween To(float from, float to, float duration, std::function<void(float)> onUpdate);
  static Tween To(int from, int to, float duration, std::function<void(int)> onUpdate);
  // A tween of nothing that calls `callback` when it completes.
  static Tween DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);
  // An empty sequence; fill it before its first update.
  static Tween Sequence();

  // Settings; each returns the handle for chaining.
  Tween& SetEase(Ease ease);
  Tween& SetEase(EaseFunction ease);
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetDelay(float seconds);
  // -1 for endless.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetUpdate(UpdateMode mode);
  Tween& SetUpdate(bool unscaled) { return SetUpdate(unscaled ? UpdateMode::Unscaled : UpdateMode::Normal); }
  Tween& SetAutoKill(bool autoKill);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  Tween& SetId(std::string id);
  Tween& SetTarget(const void* target);
  // Killed when the object is destroyed.
  Tween& SetLink(GameObject& object);
  Tween& SetLink(Ref<GameObject> object);

  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnStepComplete(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  // Sequence building (only on a sequence, before it starts). The sequence owns what it holds;
  // those tweens can no longer be controlled on their own.
  Tween& Append(Tween tween);
  // At the start of the last appended, joined or inserted item.
  Tween& Join(Tween tween);
  Tween& Insert(float at, Tween tween);
  Tween& AppendInterval(float seconds);
  // Moves everything already in the sequence later.
  Tween& PrependInterval(float seconds);
  Tween& AppendCallback(std::function<void()> callback);
  Tween& InsertCallback(float at, std::function<void()> callback);

  // Control.
  void Play();
  void Pause();
  // Back to the start (delay included) and playing.
  void Restart();
  // Back to the start values, paused.
  void Rewind();
  // Jumps to the end and runs the completion callbacks now; an endless tween snaps to the end
  // of its current loop.
  void Complete();
  // Stops where it stands and runs only the kill callback; with complete, completes first.
  void Kill(bool complete = false);

  bool IsActive() const { return core_ && core_->IsActive(); }
  bool IsPlaying() const { return core_ && core_->IsPlaying(); }
  bool IsComplete() const { return core_ && core_->complete; }
  // Seconds of one loop.
  float Duration() const { return core_ ? static_cast<float>(core_->duration) : 0.0f; }
  float Elapsed() const { return core_ ? static_cast<float>(core_->CurrentElapsed()) : 0.0f; }
  int CompletedLoops() const { return core_ ? core_->completedLoops : 0; }

  // For a routine: resumes once the tween has completed or was killed.
  WaitUntil AwaitCompletion() const;
  WaitUntil AwaitKill() const;

  bool IsValid() const { return static_cast<bool>(core_); }
  bool operator==(const Tween& other) const { return core_ == other.core_; }
  const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

 private:
  static Tween ToFloat(std::function<float()> getter, std::function<void(float)> setter, detail::FloatSetter direct,
                       float end, float duration);

  std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace platform::tween
