#include "platform/tween/shake.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/random.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_manager.h"

namespace platform::tween {
namespace {

enum class ShakeKind { Position, Rotation, Scale };

class ShakeTween final : public detail::TweenCore {
 public:
  ShakeTween(Transform& transform, ShakeKind kind, Vector3 strength, ShakeSettings settings)
      : transform_(transform), kind_(kind), strength_(strength), settings_(settings) {
    ease = Ease::Linear;
  }

 protected:
  void Startup() override {
    switch (kind_) {
      case ShakeKind::Position: startVector_ = transform_.LocalPosition(); break;
      case ShakeKind::Rotation: startRotation_ = transform_.LocalRotation(); break;
      case ShakeKind::Scale: startVector_ = transform_.LocalScale(); break;
    }
    const int count = std::max(2, static_cast<int>(settings_.vibrato * duration));
    offsets_.assign(static_cast<std::size_t>(count), Vector3::Zero());
    Vector3 direction = Random::OnUnitSphere();
    for (int i = 0; i + 1 < count; ++i) {
      if (i > 0) direction = NextDirection(direction);
      float scale = settings_.fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1.0f;
      Vector3 offset = Vector3::Scale(direction, strength_) * scale;
      offsets_[static_cast<std::size_t>(i)] = offset;
    }
    // The last offset stays zero: the shake ends where it began.
  }

  void Apply(float eased, int) override {
    const float count = static_cast<float>(offsets_.size());
    float at = std::clamp(eased, 0.0f, 1.0f) * count;
    std::size_t k = std::min(static_cast<std::size_t>(at), offsets_.size() - 1);
    float f = at - static_cast<float>(k);
    Vector3 from = k == 0 ? Vector3::Zero() : offsets_[k - 1];
    Vector3 offset = eased >= 1.0f ? Vector3::Zero() : from + (offsets_[k] - from) * f;
    switch (kind_) {
      case ShakeKind::Position: {
        Vector3 p = startVector_ + offset;
        if (settings_.snapping && eased < 1.0f) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
        transform_.SetLocalPosition(p);
        break;
      }
      case ShakeKind::Rotation: transform_.SetLocalRotation(startRotation_ * Quaternion::Euler(offset)); break;
      case ShakeKind::Scale: transform_.SetLocalScale(startVector_ + offset); break;
    }
  }

 private:
  // Roughly opposite the last direction, straying by up to `randomness` degrees.
  Vector3 NextDirection(Vector3 last) const {
    if (settings_.fullRandomness) return Random::OnUnitSphere();
    Vector3 back = -last;
    float stray = Random::Range(-settings_.randomness, settings_.randomness);
    Vector3 axis = Vector3::Cross(back, Random::OnUnitSphere());
    if (axis.SqrMagnitude() < 1e-8f) return back;
    return (Quaternion::AngleAxis(stray, axis.Normalized()) * back).Normalized();
  }

  Transform& transform_;
  ShakeKind kind_;
  Vector3 strength_;
  ShakeSettings settings_;
  Vector3 startVector_;
  Quaternion startRotation_;
  std::vector<Vector3> offsets_;
};

Tween MakeShake(Transform& t, ShakeKind kind, float duration, Vector3 strength, ShakeSettings settings) {
  auto core = std::make_shared<ShakeTween>(t, kind, strength, settings);
  core->duration = duration > 0 ? duration : 0;
  TweenManager::Current().Add(core);
  Tween tween(core);
  detail::BindTarget(tween, t);
  return tween;
}

Vector3 Uniform(float s) { return {s, s, s}; }

}  // namespace

Tween ShakePosition(Transform& t, float duration, Vector3 strength, ShakeSettings settings) {
  return MakeShake(t, ShakeKind::Position, duration, strength, settings);
}
Tween ShakePosition(Transform& t, float duration, float strength, ShakeSettings settings) {
  return MakeShake(t, ShakeKind::Position, duration, Uniform(strength), settings);
}
Tween ShakeRotation(Transform& t, float duration, Vector3 strength, ShakeSettings settings) {
  return MakeShake(t, ShakeKind::Rotation, duration, strength, settings);
}
Tween ShakeRotation(Transform& t, float duration, float strength, ShakeSettings settings) {
  return MakeShake(t, ShakeKind::Rotation, duration, Uniform(strength), settings);
}
Tween ShakeScale(Transform& t, float duration, Vector3 strength, ShakeSettings settings) {
  return MakeShake(t, ShakeKind::Scale, duration, strength, settings);
}
Tween ShakeScale(Transform& t, float duration, float strength, ShakeSettings settings) {
  return MakeShake(t, ShakeKind::Scale, duration, Uniform(strength), settings);
}

}  // namespace platform::tween
