#pragma once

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

// Eased progress for t in [0, 1]; 0 maps to 0 and 1 to 1 (back and elastic overshoot between).
float Evaluate(Ease ease, float t);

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
