#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/splines/spline.h"

namespace platform::splines {

// Splines in the object's space, from scene data. Evaluate gives local values; the Evaluate...
// operations without "Local" take the container's transform into account.
class SplineContainer final : public Component {
 public:
  const std::vector<Spline>& Splines() const { return splines_; }
  void SetSplines(std::vector<Spline> splines) { splines_ = std::move(splines); }
  // The first spline (an empty one when there is none).
  const Spline& GetSpline() const;
  void SetSpline(Spline spline);

  // Local position, tangent and up of the first spline at ratio t.
  void Evaluate(float t, Vector3& position, Vector3& tangent, Vector3& up) const;
  Vector3 EvaluatePosition(float t) const;
  Vector3 EvaluateTangent(float t) const;
  Vector3 EvaluateUpVector(float t) const;
  // The first spline's length in world space (the container's scale included).
  float CalculateLength() const;

 private:
  friend void RegisterSplineContentTypes();
  std::vector<Spline> splines_;
};

}  // namespace platform::splines
