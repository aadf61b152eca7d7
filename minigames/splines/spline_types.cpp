/*
 * Publishes the spline and cart types to the platform's type registry, pairing string names with
 * enumerators, member pointers and methods. Enums come first, then the path follower that uses the
 * alignment ones, then the modifiers with each base ahead of what derives from it, and last the
 * cart types. The function keeps nothing itself: its whole effect is the entries left in
 * TypeRegistry.
 */
#include "minigames/splines/spline_types.h"

#include <string>

#include "minigames/splines/cart_burn.h"
#include "minigames/splines/spline_path_follower.h"
#include "platform/content/type_registry.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/splines/spline_container.h"

namespace Kordel::Script::Splines {

void RegisterSplineFollowerTypes() {
  using platform::Behaviour;
  using platform::TypeRegistry;
  // Joined to every spline name below, so the follower becomes
  // "_Kordel.Script.Splines.Core.SplinePathFollower". The leading underscore belongs to the name,
  // though the C++ namespace has none.
  const std::string ns = "_Kordel.Script.Splines.";
  using Aggregation::AggregationMode;
  using Alignment::ObjectAxis;
  using Alignment::SplineAlignmentMode;
  // The strings are written out by hand, so renaming an enumerator in C++ leaves the registered
  // name as it was.
  TypeRegistry::Enum<AggregationMode>(ns + "Aggregation.AggregationMode")
      .Value("None", AggregationMode::None)
      .Value("Multiply", AggregationMode::Multiply)
      .Value("Min", AggregationMode::Min)
      .Value("Max", AggregationMode::Max)
      .Value("Override", AggregationMode::Override)
      .Value("Additive", AggregationMode::Additive);
  TypeRegistry::Enum<SplineAlignmentMode>(ns + "Alignment.SplineAlignmentMode")
      .Value("None", SplineAlignmentMode::None)
      .Value("Tangent", SplineAlignmentMode::Tangent)
      .Value("Container", SplineAlignmentMode::Container)
      .Value("World", SplineAlignmentMode::World);
  TypeRegistry::Enum<ObjectAxis>(ns + "Alignment.ObjectAxis")
      .Value("None", ObjectAxis::None)
      .Value("PositiveXAxis", ObjectAxis::PositiveXAxis)
      .Value("PositiveYAxis", ObjectAxis::PositiveYAxis)
      .Value("PositiveZAxis", ObjectAxis::PositiveZAxis)
      .Value("NegativeXAxis", ObjectAxis::NegativeXAxis)
      .Value("NegativeYAxis", ObjectAxis::NegativeYAxis)
      .Value("NegativeZAxis", ObjectAxis::NegativeZAxis);

  using F = Core::SplinePathFollower;
  // The compiler checks the member pointers but not the strings beside them. A misspelt string
  // still builds and registers the field under the wrong name.
  TypeRegistry::Component<F>(ns + "Core.SplinePathFollower")
      .Base<Behaviour>()
      .Field("_splineContainer", &F::_splineContainer)
      .Field("BaseSpeed", &F::BaseSpeed)
      .Field("_autoStart", &F::_autoStart)
      .Field("_splineAlignmentMode", &F::_splineAlignmentMode)
      .Field("_objectUpAxis", &F::_objectUpAxis)
      .Field("_objectForwardAxis", &F::_objectForwardAxis)
      .Operation("StartPathFollowing", &F::StartPathFollowing)
      .Operation("StopPathFollowing", &F::StopPathFollowing);
  namespace M = Modifiers;
  // The two abstract layers go in as interfaces, not components. TurnSpeedModifier's chain runs
  // through AggregatingSplineModifier and SplineModifier to Behaviour.
  TypeRegistry::Interface<M::SplineModifier>(ns + "Modifiers.SplineModifier").Base<Behaviour>();
  TypeRegistry::Interface<M::AggregatingSplineModifier>(ns + "Modifiers.AggregatingSplineModifier")
      .Base<M::SplineModifier>()
      .Field("AggregationMode", &M::AggregatingSplineModifier::AggregationMode);
  TypeRegistry::Component<M::TurnSpeedModifier>(ns + "Modifiers.TurnSpeedModifier")
      .Base<M::AggregatingSplineModifier>()
      .Field("_minSpeed", &M::TurnSpeedModifier::_minSpeed)
      .Field("_lookaheadOffset", &M::TurnSpeedModifier::_lookaheadOffset)
      .Field("_turnAngleThreshold", &M::TurnSpeedModifier::_turnAngleThreshold);
  // Derives straight from SplineModifier and so carries its own _aggregationMode, a different
  // field name from the AggregationMode of the aggregating base.
  TypeRegistry::Component<M::ProgressOffsetModifier>(ns + "Modifiers.ProgressOffsetModifier")
      .Base<M::SplineModifier>()
      .Field("_aggregationMode", &M::ProgressOffsetModifier::_aggregationMode)
      .Field("_offset", &M::ProgressOffsetModifier::_offset);
  // The distributor is a plain Behaviour, not a modifier: it refers to modifiers through
  // _modifiers and has an _offset separate from theirs.
  TypeRegistry::Component<M::ProgressOffsetDistributor>(ns + "Modifiers.ProgressOffsetDistributor")
      .Base<Behaviour>()
      .Field("_modifiers", &M::ProgressOffsetDistributor::_modifiers)
      .Field("_offset", &M::ProgressOffsetDistributor::_offset);

  namespace CC = CrazyCart;
  // The cart types sit beside the spline names, not under them, hence a second prefix.
  const std::string cart = "_Kordel.Script.CrazyCart.";
  TypeRegistry::Component<CC::ScorchMark>(cart + "ScorchMark").Base<Behaviour>();
  using B = CC::CartBurnOnSpline;
  TypeRegistry::Component<B>(cart + "CartBurnOnSpline")
      .Base<Behaviour>()
      .Field("_splineFollower", &B::_splineFollower)
      .Field("_burnTrails", &B::_burnTrails)
      .Field("_fireParticles", &B::_fireParticles)
      .Field("_minBurnSpeed", &B::_minBurnSpeed)
      .Field("_scorchMarkPrefab", &B::_scorchMarkPrefab)
      .Field("_scorchContainer", &B::_scorchContainer)
      .Field("_scorchPoolCapacity", &B::_scorchPoolCapacity)
      .Field("_scorchSpawnDistance", &B::_scorchSpawnDistance)
      .Field("_scorchFadeDuration", &B::_scorchFadeDuration)
      .Field("_burnStarted", &B::_burnStarted)
      .Field("_burnStopped", &B::_burnStopped);
}

}  // namespace Kordel::Script::Splines
