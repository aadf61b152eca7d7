#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::tween {

// Easing curves by name, so that data (configs, scene templates) can pick one.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

namespace ease_detail {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kBack = 1.70158f;
inline constexpr float kBackInOut = kBack * 1.525f;

inline float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

inline float Elastic(float t, float period) {
  // The in-variant; the others are built from it.
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  float s = period / 4.0f;
  t -= 1.0f;
  return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period);
}

}  // namespace ease_detail

inline bool IsNamedEase(Ease ease) { return static_cast<unsigned>(ease) <= static_cast<unsigned>(Ease::InOutBounce); }

// Evaluate for an ease known to be named: no range check in the switch.
[[gnu::always_inline]] inline float EvaluateNamed(Ease ease, float t) {
  using namespace ease_detail;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint: return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
    case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1.0f;
      return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
    }
    case Ease::InOutBack: {
      float u = t * 2.0f;
      if (u < 1.0f) return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
      u -= 2.0f;
      return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
    }
    case Ease::InElastic: return Elastic(t, 0.3f);
    case Ease::OutElastic: return 1.0f - Elastic(1.0f - t, 0.3f);
    case Ease::InOutElastic:
      return t < 0.5f ? 0.5f * Elastic(2.0f * t, 0.45f) : 1.0f - 0.5f * Elastic(2.0f - 2.0f * t, 0.45f);
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  __builtin_unreachable();
}

// Eased progress for t in [0, 1]; 0 maps to 0 and 1 to 1 (back and elastic overshoot between).
// Inline: the tween pass runs it for every tween.
[[gnu::always_inline]] inline float Evaluate(Ease ease, float t) { return IsNamedEase(ease) ? EvaluateNamed(ease, t) : t; }


// "OutQuad" <-> Ease::OutQuad.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

using EaseFunction = std::function<float(float)>;

// A key-framed curve evaluated with cubic Hermite segments between keys. Outside the keys it
// holds the first or last value.
class AnimationCurve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
  };

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Key> keys);
  // Straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: a smooth step.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  void AddKey(Key key);
  const std::vector<Key>& Keys() const { return keys_; }
  float Evaluate(float time) const;
  float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  std::vector<Key> keys_;  // sorted by time
};

}  // namespace platform::tween
