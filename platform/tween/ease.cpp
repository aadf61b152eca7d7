#include "platform/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::tween {
namespace {

struct Named {
  Ease ease;
  std::string_view name;
};
constexpr std::array kNames{
    Named{Ease::Linear, "Linear"},         Named{Ease::InSine, "InSine"},
    Named{Ease::OutSine, "OutSine"},       Named{Ease::InOutSine, "InOutSine"},
    Named{Ease::InQuad, "InQuad"},         Named{Ease::OutQuad, "OutQuad"},
    Named{Ease::InOutQuad, "InOutQuad"},   Named{Ease::InCubic, "InCubic"},
    Named{Ease::OutCubic, "OutCubic"},     Named{Ease::InOutCubic, "InOutCubic"},
    Named{Ease::InQuart, "InQuart"},       Named{Ease::OutQuart, "OutQuart"},
    Named{Ease::InOutQuart, "InOutQuart"}, Named{Ease::InQuint, "InQuint"},
    Named{Ease::OutQuint, "OutQuint"},     Named{Ease::InOutQuint, "InOutQuint"},
    Named{Ease::InBack, "InBack"},         Named{Ease::OutBack, "OutBack"},
    Named{Ease::InOutBack, "InOutBack"},   Named{Ease::InElastic, "InElastic"},
    Named{Ease::OutElastic, "OutElastic"}, Named{Ease::InOutElastic, "InOutElastic"},
    Named{Ease::InBounce, "InBounce"},     Named{Ease::OutBounce, "OutBounce"},
    Named{Ease::InOutBounce, "InOutBounce"},
};

}  // namespace

std::string_view EaseName(Ease ease) {
  for (const auto& n : kNames)
    if (n.ease == ease) return n.name;
  return "Linear";
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& n : kNames)
    if (n.name == name) return n.ease;
  return std::nullopt;
}

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(Key key) {
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Key& k) { return t < k.time; });
  keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  float s = (time - a.time) / span;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace platform::tween
