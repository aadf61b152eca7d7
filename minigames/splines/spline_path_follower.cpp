/*
 * Carries an object along a spline in fixed time steps. Awake collects the modifiers on the same
 * object and resets the progress; each FixedUpdate then asks the modifiers in turn, folds their
 * answers into a speed multiplier and a progress offset, advances, and places the object. The
 * speed reached in one step moves the object in the next one. Modifiers read the follower but
 * answer only through their results, so the follower alone decides how the answers combine. The
 * distributor works beside this, writing offsets that later reach the follower through the offset
 * modifiers.
 */
#include "minigames/splines/spline_path_follower.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/splines/spline_container.h"

namespace Kordel::Script::Splines {

using platform::Quaternion;
using platform::Vector3;

namespace {

// Rounding down makes negative values wrap too: 1.2 gives 0.2 and -0.25 gives 0.75. A whole number
// gives 0, so the exact end of a path counts as its start. A tiny negative value can round to
// exactly 1.
float Fraction(float value) { return platform::Mathf::Clamp01(value - std::floor(value)); }

}  // namespace

namespace Alignment {

Vector3 ObjectAxisExtensions::ToVector3(ObjectAxis axis) {
  switch (axis) {
    case ObjectAxis::PositiveXAxis: return {1, 0, 0};
    case ObjectAxis::PositiveYAxis: return {0, 1, 0};
    case ObjectAxis::PositiveZAxis: return {0, 0, 1};
    case ObjectAxis::NegativeXAxis: return {-1, 0, 0};
    case ObjectAxis::NegativeYAxis: return {0, -1, 0};
    case ObjectAxis::NegativeZAxis: return {0, 0, -1};
    case ObjectAxis::None: break;
  }
  // None, like a value outside the enum, ends up here as a zero vector.
  return {};
}

// The up direction is the container's and not the curve's, so the object does not roll with the
// path.
void SplineTangentAlignmentStrategy::ComputeAxes(const platform::splines::SplineContainer& container, float progress,
                                                 Vector3& forward, Vector3& up) const {
  const Vector3 tangent = container.EvaluateTangent(progress);
  // A tangent this short has no usable direction; a zero vector is handed on instead of dividing
  // by almost nothing.
  forward = tangent.Magnitude() > 1e-5f ? tangent.Normalized() : Vector3{};
  up = container.GetTransform().Up();
}

// The progress is ignored, so the object keeps one heading along the whole path and turns only
// when the container turns.
void SplineContainerBasedAlignmentStrategy::ComputeAxes(const platform::splines::SplineContainer& container, float,
                                                        Vector3& forward, Vector3& up) const {
  const Quaternion rotation = container.GetTransform().Rotation();
  forward = rotation * Vector3{0, 0, 1};
  up = rotation * Vector3{0, 1, 0};
}

void WorldBasedAlignmentStrategy::ComputeAxes(const platform::splines::SplineContainer&, float, Vector3& forward,
                                              Vector3& up) const {
  forward = {0, 0, 1};
  up = {0, 1, 0};
}

}  // namespace Alignment

namespace Providers {

using Aggregation::AggregationMode;
using Alignment::SplineAlignmentMode;

// None has no entry, so a lookup with it fails and the caller must cope with that.
ModifierAggregationProvider::ModifierAggregationProvider()
    : DomainStrategyProvider({{AggregationMode::Min, std::make_shared<Aggregation::MinAggregationStrategy>()},
                              {AggregationMode::Max, std::make_shared<Aggregation::MaxAggregationStrategy>()},
                              {AggregationMode::Multiply, std::make_shared<Aggregation::MultiplyAggregationStrategy>()},
                              {AggregationMode::Override, std::make_shared<Aggregation::OverrideAggregationStrategy>()},
                              {AggregationMode::Additive, std::make_shared<Aggregation::AdditiveAggregationStrategy>()}}) {}

SplineAlignmentProvider::SplineAlignmentProvider()
    : DomainStrategyProvider(
          {{SplineAlignmentMode::Tangent, std::make_shared<Alignment::SplineTangentAlignmentStrategy>()},
           {SplineAlignmentMode::Container, std::make_shared<Alignment::SplineContainerBasedAlignmentStrategy>()},
           {SplineAlignmentMode::World, std::make_shared<Alignment::WorldBasedAlignmentStrategy>()}}) {}

}  // namespace Providers

namespace Core {

// Multiplying by 1 leaves a running value as it was.
const ModificationResult ModificationResult::Default{1, Aggregation::AggregationMode::Multiply};

void SplinePathFollower::Awake() {
  if (!_splineContainer) {
    platform::Log::Error(std::string(NoContainerError) + " (" + GetGameObject().Name() + ")");
    SetEnabled(false);
    return;
  }
  // The list is built once here, in the order GetComponents returns. That order matters, since
  // results are folded in one after another.
  _modifiers.clear();
  for (ISplineModifier* modifier : GetGameObject().GetComponents<ISplineModifier>()) _modifiers.emplace_back(modifier);
  _dynamicProgress = 0;
  Progress = 0;
  // Starting at the base speed avoids a run-up from zero, because FixedUpdate only eases the speed
  // towards its target.
  Speed = BaseSpeed;
}

void SplinePathFollower::Start() {
  if (_autoStart) StartPathFollowing();
}

// Folds one modifier's result into the running value. Order counts: from 1, Multiply 0.8 then Min
// 0.5 gives 0.5, but Min 0.5 then Multiply 0.8 gives 0.4. A missing entry or a mode without a
// strategy leaves the value alone.
void SplinePathFollower::ApplyModification(const ModificationResults& results, ModifiableParameter key, float& value,
                                           bool& overridden) const {
  if (overridden) return;
  auto entry = results.find(key);
  if (entry == results.end()) return;
  // No strategy combines a result without a mode: it is left out.
  if (entry->second.AggregationMode == Aggregation::AggregationMode::None) return;
  std::shared_ptr<Aggregation::IAggregationStrategy> strategy;
  if (!_modifierAggregationProvider.TryGetValue(entry->second.AggregationMode, strategy)) return;
  value = strategy->Aggregate(value, entry->second.ModifierValue);
  // Set after the value is stored, so the first override takes effect and later results for the
  // same parameter are ignored.
  if (entry->second.AggregationMode == Aggregation::AggregationMode::Override) overridden = true;
}

void SplinePathFollower::FixedUpdate() {
  if (!_isMovementActive || !_splineContainer) return;
  // Both start neutral: 1 for a factor, 0 for an offset. A Multiply result on an offset still at 0
  // therefore has no effect.
  float speedMultiplier = 1, progressOffset = 0;
  bool speedOverridden = false, offsetOverridden = false;
  for (const auto& modifier : _modifiers) {
    if (!modifier) continue;  // removed since
    const ModificationResults results = modifier->Modify(*this);
    ApplyModification(results, ModifiableParameter::SpeedMultiplier, speedMultiplier, speedOverridden);
    ApplyModification(results, ModifiableParameter::ProgressOffset, progressOffset, offsetOverridden);
    // Stops early only when both values are fixed; with one still open, a later modifier may
    // supply it. Modifiers after the break are not called at all in this step.
    if (speedOverridden && offsetOverridden) break;
  }

  const float step = platform::Time::FixedDeltaTime();
  // World length: a scaled container takes longer to travel at the same speed.
  const float length = _splineContainer->CalculateLength();
  // At speed 10 with a step of 0.02 s on a 10 m path, each step adds 0.02. A path without length
  // keeps its progress, which avoids a division by zero.
  if (length > 0) _dynamicProgress = Fraction(_dynamicProgress + Speed * step / length);
  // The offset is added to a copy and never stored in _dynamicProgress, or it would pile up with
  // each step. With 0.96 travelled and an offset of 0.1 the object sits at 0.06.
  Progress = Fraction(progressOffset + _dynamicProgress);

  const float target = speedMultiplier * BaseSpeed;
  // Closes a share of the gap per step: at 0.02 s it is a tenth, so from 10 towards 3 the speed
  // goes 9.3, then 8.67. The clamp keeps a step longer than 0.2 s from overshooting the target.
  Speed += (target - Speed) * platform::Mathf::Clamp01(step * 5);
  Place();
}

void SplinePathFollower::Place() {
  platform::Transform& transform = GetTransform();
  const Vector3 position = _splineContainer->EvaluatePosition(Progress);
  // The present rotation is the fallback, so with alignment None, or a mode the provider does not
  // know, only the position changes.
  Quaternion rotation = transform.Rotation();
  if (_splineAlignmentMode != Alignment::SplineAlignmentMode::None) {
    std::shared_ptr<Alignment::ISplineAlignmentStrategy> strategy;
    if (_splineAlignmentProvider.TryGetValue(_splineAlignmentMode, strategy)) {
      Vector3 forward, up;
      strategy->ComputeAxes(*_splineContainer, Progress, forward, up);
      // The inner rotation describes the object's own forward and up axes, and its inverse undoes
      // them before the path's rotation applies. With +x as the forward axis, the inverse takes +x
      // to +z and the outer rotation takes +z along the path. For the default axes the inner part
      // is the identity.
      rotation = Quaternion::LookRotation(forward, up) *
                 Quaternion::Inverse(Quaternion::LookRotation(Alignment::ObjectAxisExtensions::ToVector3(_objectForwardAxis),
                                                              Alignment::ObjectAxisExtensions::ToVector3(_objectUpAxis)));
    }
  }
  transform.SetPositionAndRotation(position, rotation);
}

}  // namespace Core

namespace Modifiers {

using Core::ModifiableParameter;
using Core::ModificationResults;

// An empty map means no entry for either parameter, so the follower's running values pass through
// unchanged.
ModificationResults SplineModifier::Modify(const Core::SplinePathFollower& follower) {
  if (!IsActiveAndEnabled()) return {};
  return InternalModify(follower);
}

// Compares the direction here with the direction a little ahead and answers with a factor of the
// base speed. With a base speed of 10 and a minimum of 3, a sharp bend gives 0.3. A base speed of
// zero or less gives 1, as the ratio would have no meaning.
ModificationResults TurnSpeedModifier::InternalModify(const Core::SplinePathFollower& follower) {
  float multiplier = 1;
  if (follower.BaseSpeed > 0) {
    float angle = 0;
    if (const auto* container = follower.Container()) {
      // Looks past the end into the start of the path: 0.98 plus 0.05 reads the tangent at 0.03.
      const float ahead = std::fmod(follower.Progress + _lookaheadOffset, 1.0f);
      const Vector3 here = container->GetSpline().EvaluateTangent(follower.Progress);
      const Vector3 there = container->GetSpline().EvaluateTangent(ahead);
      const float lengths = here.Magnitude() * there.Magnitude();
      // A zero tangent has no angle, so the path then counts as straight. The cosine is clamped
      // because rounding can push it just past 1, where acos gives NaN.
      if (lengths >= 1e-15f)
        angle = std::acos(platform::Mathf::Clamp(Vector3::Dot(here, there) / lengths, -1.0f, 1.0f)) * platform::Mathf::Rad2Deg;
    }
    const float wanted = angle > _turnAngleThreshold ? _minSpeed : follower.BaseSpeed;
    // Capped at 1, so a minimum above the base speed never speeds the follower up: 20 over 10
    // becomes 1.
    multiplier = platform::Mathf::Clamp01(wanted / follower.BaseSpeed);
  }
  return {{ModifiableParameter::SpeedMultiplier, {multiplier, AggregationMode}}};
}

void ProgressOffsetModifier::SetOffset(float value) { _offset = std::fmod(value, 1.0f); }

ModificationResults ProgressOffsetModifier::InternalModify(const Core::SplinePathFollower&) {
  return {{ModifiableParameter::ProgressOffset, {_offset, _aggregationMode}}};
}

void ProgressOffsetDistributor::DistributeOffsets() {
  const std::size_t n = _modifiers.size();
  if (n == 0) return;
  for (std::size_t i = 0; i < n; ++i) {
    // An empty slot still counts in the index and in n, so it leaves a gap in the spread.
    if (!_modifiers[i]) continue;
    const float index = static_cast<float>(i);
    // Zero asks for an even spread, so four riders get 0, 0.25, 0.5 and 0.75. Any other value is
    // the gap between neighbours, wrapped at the end: with 0.6 the third rider gets 1.2, which
    // becomes 0.2.
    if (platform::Mathf::Approximately(_offset, 0))
      _modifiers[i]->SetOffset(std::fmod(index / static_cast<float>(n), 1.0f));
    else
      _modifiers[i]->SetOffset(std::fmod(Fraction(_offset * index), 1.0f));
  }
}

}  // namespace Modifiers

}  // namespace Kordel::Script::Splines
