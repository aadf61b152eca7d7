#include "platform/splines/spline_container.h"

#include "platform/content/type_registry.h"
#include "platform/engine/transform.h"

namespace platform::splines {

const Spline& SplineContainer::GetSpline() const {
  static const Spline empty;
  return splines_.empty() ? empty : splines_.front();
}

void SplineContainer::SetSpline(Spline spline) {
  if (splines_.empty())
    splines_.push_back(std::move(spline));
  else
    splines_.front() = std::move(spline);
}

void SplineContainer::Evaluate(float t, Vector3& position, Vector3& tangent, Vector3& up) const {
  GetSpline().Evaluate(t, position, tangent, up);
}

Vector3 SplineContainer::EvaluatePosition(float t) const {
  return GetTransform().TransformPoint(GetSpline().EvaluatePosition(t));
}

Vector3 SplineContainer::EvaluateTangent(float t) const {
  return Matrix4x4::TRS(GetTransform().Position(), GetTransform().Rotation(), GetTransform().LossyScale())
      .MultiplyVector(GetSpline().EvaluateTangent(t));
}

Vector3 SplineContainer::EvaluateUpVector(float t) const {
  return GetTransform().TransformDirection(GetSpline().EvaluateUpVector(t));
}

float SplineContainer::CalculateLength() const {
  const Transform& t = GetTransform();
  return GetSpline().Transformed(Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale())).GetLength();
}

// Knots are records, splines are records of knots, and a container lists its splines.
void RegisterSplineContentTypes() {
  static const bool once = [] {
    TypeRegistry::Record<BezierKnot>("Platform.Splines.BezierKnot")
        .Field("position", &BezierKnot::position)
        .Field("tangentIn", &BezierKnot::tangentIn)
        .Field("tangentOut", &BezierKnot::tangentOut)
        .Field("rotation", &BezierKnot::rotation);
    TypeRegistry::Record<Spline>("Platform.Splines.Spline")
        .Field("knots", &Spline::knots_)
        .Field("closed", &Spline::closed_);
    TypeRegistry::Component<SplineContainer>("Platform.Splines.SplineContainer")
        .Field("splines", &SplineContainer::splines_);
    return true;
  }();
  (void)once;
}

}  // namespace platform::splines
