/*
 * Splits path following into exchangeable parts around SplinePathFollower. Modifiers on the
 * follower's object return a map of results, each a value with the mode for combining it. The
 * follower looks up that mode in one provider to fold the value in, and looks up its alignment
 * mode in another to get the axes it turns to. Both providers are filled when they are constructed
 * and offer no way to add entries later, so a new mode needs an enum value, a strategy and an
 * entry in the provider's constructor.
 */
#pragma once

// A scene object moved along a spline at a speed its sibling components may modify, with
// pluggable rules for combining the modifications and for turning the object along the path.

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace platform::splines {
class SplineContainer;
}

namespace Kordel::Script::Splines {

namespace Aggregation {

enum class AggregationMode { None = 0, Multiply = 1, Min = 2, Max = 3, Override = 4, Additive = 5 };

// Implementations here keep no state: the running value comes in, the combined value goes out, and
// the caller stores it.
class IAggregationStrategy {
 public:
  virtual ~IAggregationStrategy() = default;
  virtual AggregationMode Mode() const = 0;
  virtual float Aggregate(float currentValue, float modifierValue) const = 0;
};

class AggregationStrategy : public IAggregationStrategy {};

class MultiplyAggregationStrategy final : public AggregationStrategy {
 public:
  AggregationMode Mode() const override { return AggregationMode::Multiply; }
  float Aggregate(float current, float value) const override { return current * value; }
};
// Caps only what has been combined so far; a later Additive result can lift the value above the
// cap again.
class MinAggregationStrategy final : public AggregationStrategy {
 public:
  AggregationMode Mode() const override { return AggregationMode::Min; }
  float Aggregate(float current, float value) const override { return std::min(current, value); }
};
// A floor under the running value: the speed multiplier starts at 1, so a Max of 0.2 alone changes
// nothing.
class MaxAggregationStrategy final : public AggregationStrategy {
 public:
  AggregationMode Mode() const override { return AggregationMode::Max; }
  float Aggregate(float current, float value) const override { return std::max(current, value); }
};
// Drops the running value. Locking out later results is the follower's work, in ApplyModification.
class OverrideAggregationStrategy final : public AggregationStrategy {
 public:
  AggregationMode Mode() const override { return AggregationMode::Override; }
  float Aggregate(float, float value) const override { return value; }
};
class AdditiveAggregationStrategy final : public AggregationStrategy {
 public:
  AggregationMode Mode() const override { return AggregationMode::Additive; }
  float Aggregate(float current, float value) const override { return current + value; }
};

}  // namespace Aggregation

namespace Alignment {

enum class SplineAlignmentMode { None = 0, Tangent = 1, Container = 2, World = 3 };
enum class ObjectAxis {
  None = 0,
  PositiveXAxis = 1,
  PositiveYAxis = 2,
  PositiveZAxis = 3,
  NegativeXAxis = 4,
  NegativeYAxis = 5,
  NegativeZAxis = 6
};

struct ObjectAxisExtensions {
  static platform::Vector3 ToVector3(ObjectAxis axis);
};

// Gives the world directions the object's forward and up axes should take at one point of the
// path. Both outputs must be written, since the caller passes them in without values of its own.
class ISplineAlignmentStrategy {
 public:
  virtual ~ISplineAlignmentStrategy() = default;
  virtual void ComputeAxes(const platform::splines::SplineContainer& splineContainer, float pathProgress,
                           platform::Vector3& forwardDirection, platform::Vector3& upDirection) const = 0;
};

class SplineTangentAlignmentStrategy final : public ISplineAlignmentStrategy {
 public:
  void ComputeAxes(const platform::splines::SplineContainer& splineContainer, float pathProgress,
                   platform::Vector3& forwardDirection, platform::Vector3& upDirection) const override;
};
class SplineContainerBasedAlignmentStrategy final : public ISplineAlignmentStrategy {
 public:
  void ComputeAxes(const platform::splines::SplineContainer& splineContainer, float pathProgress,
                   platform::Vector3& forwardDirection, platform::Vector3& upDirection) const override;
};
class WorldBasedAlignmentStrategy final : public ISplineAlignmentStrategy {
 public:
  void ComputeAxes(const platform::splines::SplineContainer& splineContainer, float pathProgress,
                   platform::Vector3& forwardDirection, platform::Vector3& upDirection) const override;
};

}  // namespace Alignment

namespace Providers {

// A read-only map from a key to a strategy, copied from the dictionary it is made with.
template <typename Key, typename Strategy>
class DomainStrategyProvider {
 public:
  using Map = std::map<Key, std::shared_ptr<Strategy>>;
  explicit DomainStrategyProvider(Map strategies) : _strategies(std::move(strategies)) {}

  bool ContainsKey(Key key) const { return _strategies.count(key) != 0; }
  // Leaves value untouched when the key is missing, so the caller must check the result before
  // using it.
  bool TryGetValue(Key key, std::shared_ptr<Strategy>& value) const {
    auto it = _strategies.find(key);
    if (it == _strategies.end()) return false;
    value = it->second;
    return true;
  }
  // For keys that must exist: a missing one throws, where TryGetValue would return false. The
  // reference stays owned by the provider.
  Strategy& operator[](Key key) const {
    auto it = _strategies.find(key);
    if (it == _strategies.end()) throw std::out_of_range("The given key was not present in the dictionary.");
    return *it->second;
  }
  // Keys come out in ascending order because the map is sorted, and Values follows the same order,
  // so the two lists match index by index.
  std::vector<Key> Keys() const {
    std::vector<Key> out;
    for (const auto& [key, value] : _strategies) out.push_back(key);
    return out;
  }
  std::vector<std::shared_ptr<Strategy>> Values() const {
    std::vector<std::shared_ptr<Strategy>> out;
    for (const auto& [key, value] : _strategies) out.push_back(value);
    return out;
  }
  int Count() const { return static_cast<int>(_strategies.size()); }
  typename Map::const_iterator begin() const { return _strategies.begin(); }
  typename Map::const_iterator end() const { return _strategies.end(); }

 private:
  Map _strategies;
};

class ModifierAggregationProvider final
    : public DomainStrategyProvider<Aggregation::AggregationMode, Aggregation::IAggregationStrategy> {
 public:
  ModifierAggregationProvider();
};

class SplineAlignmentProvider final
    : public DomainStrategyProvider<Alignment::SplineAlignmentMode, Alignment::ISplineAlignmentStrategy> {
 public:
  SplineAlignmentProvider();
};

}  // namespace Providers

namespace Core {

// The follower reads SpeedMultiplier and ProgressOffset; an entry under None is not looked up.
enum class ModifiableParameter { None = 0, SpeedMultiplier = 1, ProgressOffset = 2 };

// The defaults, a factor of 1 with Multiply, change nothing when combined. ModificationResults is
// keyed by parameter, so one modifier gives at most one result for each.
struct ModificationResult {
  float ModifierValue = 1;
  Aggregation::AggregationMode AggregationMode = Aggregation::AggregationMode::Multiply;
  static const ModificationResult Default;
};

using ModificationResults = std::map<ModifiableParameter, ModificationResult>;

class SplinePathFollower;

class ISplineModifier {
 public:
  virtual ~ISplineModifier() = default;
  // Called up to once per moving step, and not const, so a modifier may keep state between calls.
  // It may be skipped once both parameters are overridden, so such state must not rely on seeing
  // each step.
  virtual ModificationResults Modify(const SplinePathFollower& follower) = 0;
};

// BaseSpeed is the wish, Speed the eased value in use, and Progress the place on the path with
// offsets included. The container has to be assigned before Awake, which otherwise logs an error
// and disables the component.
class SplinePathFollower : public platform::Behaviour {
 public:
  static constexpr const char* NoContainerError = "SplineContainer is not assigned!";

  platform::Ref<platform::splines::SplineContainer> _splineContainer;
  // World units per second. A change while moving is not felt at once, as Speed closes the gap
  // over the following steps.
  float BaseSpeed = 10;
  bool _autoStart = true;
  Alignment::SplineAlignmentMode _splineAlignmentMode = Alignment::SplineAlignmentMode::Tangent;
  // Must not be parallel to the forward axis, as two parallel axes do not fix a rotation.
  Alignment::ObjectAxis _objectUpAxis = Alignment::ObjectAxis::PositiveYAxis;
  Alignment::ObjectAxis _objectForwardAxis = Alignment::ObjectAxis::PositiveZAxis;
  // Awake overwrites this with BaseSpeed, so a value set earlier is lost.
  float Speed = 0;
  // Recomputed from _dynamicProgress and the offset in each moving step, so a value written from
  // outside lasts only while movement is stopped.
  float Progress = 0;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void StartPathFollowing() { _isMovementActive = true; }
  // Keeps progress and speed, so StartPathFollowing goes on from the same place at the same speed.
  void StopPathFollowing() { _isMovementActive = false; }
  bool IsMovementActive() const { return _isMovementActive; }
  // Null when no container is assigned; callers have to check.
  platform::splines::SplineContainer* Container() const { return _splineContainer.Get(); }

 private:
  void ApplyModification(const ModificationResults& results, ModifiableParameter key, float& value,
                         bool& overridden) const;
  void Place();

  Providers::ModifierAggregationProvider _modifierAggregationProvider;
  Providers::SplineAlignmentProvider _splineAlignmentProvider;
  // The part of the path travelled by movement alone, from 0 to 1, without the modifiers' offset.
  float _dynamicProgress = 0;
  bool _isMovementActive = false;
  // Entries can become empty when a modifier is destroyed, so each is tested before use.
  std::vector<platform::Ref<ISplineModifier>> _modifiers;
};

}  // namespace Core

namespace Modifiers {

class SplineModifier : public platform::Behaviour, public Core::ISplineModifier {
 public:
  // Nothing while the component is disabled or its object inactive.
  Core::ModificationResults Modify(const Core::SplinePathFollower& follower) override;

 protected:
  // Reached through Modify once the component is known to be active, so overrides need not test
  // that again.
  virtual Core::ModificationResults InternalModify(const Core::SplinePathFollower& follower) = 0;
};

class AggregatingSplineModifier : public SplineModifier {
 public:
  Aggregation::AggregationMode AggregationMode = Aggregation::AggregationMode::Multiply;
};

// Slows the follower towards a minimum speed ahead of a sharp bend.
class TurnSpeedModifier final : public AggregatingSplineModifier {
 public:
  // In the same units as BaseSpeed, since the two are divided to get the multiplier.
  float _minSpeed = 3;
  // A fraction of the path, not a distance: 0.05 looks 1 m ahead on a 20 m path but about 3 m
  // ahead on one of 63 m.
  float _lookaheadOffset = 0.05f;
  // In degrees, and exclusive: a bend of exactly this angle does not slow the follower.
  float _turnAngleThreshold = 20;

 protected:
  Core::ModificationResults InternalModify(const Core::SplinePathFollower& follower) override;
};

class ProgressOffsetModifier final : public SplineModifier {
 public:
  Aggregation::AggregationMode _aggregationMode = Aggregation::AggregationMode::Additive;
  // Writing here directly skips the wrapping in SetOffset; the follower still wraps the final sum.
  float _offset = 0;

  float Offset() const { return _offset; }
  void SetOffset(float value);

 protected:
  Core::ModificationResults InternalModify(const Core::SplinePathFollower& follower) override;
};

// Spreads the followers of one spline over the loop.
class ProgressOffsetDistributor final : public platform::Behaviour {
 public:
  // The position in this list decides the offset, so reordering it moves the riders.
  std::vector<platform::Ref<ProgressOffsetModifier>> _modifiers;
  float _offset = 0;

  void Start() override { DistributeOffsets(); }
  // Offsets depend only on the index, the count and _offset, not on earlier offsets, so it can be
  // called again after the list changes.
  void DistributeOffsets();
};

}  // namespace Modifiers

}  // namespace Kordel::Script::Splines
