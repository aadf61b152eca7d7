#pragma once

// Tweens of a transform's pose. Each one targets the transform (for KillByTarget) and dies
// quietly with it; link it to an object for the kill callback to run as well.

#include <vector>

#include "platform/core/math.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"

namespace platform::tween {

enum class RotateMode {
  Fast,           // the shortest turn to the target
  FastBeyond360,  // Euler angles tweened as numbers, so 0 -> 720 turns twice
  LocalAxisAdd,   // angles added about the object's own axes
  WorldAxisAdd,   // angles added about the world axes
};

enum class PathType { Linear, CatmullRom };

Tween Move(Transform& transform, Vector3 to, float duration);
Tween MoveX(Transform& transform, float to, float duration);
Tween MoveY(Transform& transform, float to, float duration);
Tween MoveZ(Transform& transform, float to, float duration);
Tween LocalMove(Transform& transform, Vector3 to, float duration);
Tween LocalMoveX(Transform& transform, float to, float duration);
Tween LocalMoveY(Transform& transform, float to, float duration);
Tween LocalMoveZ(Transform& transform, float to, float duration);

// `to` is in Euler degrees (the adding modes read it as the angles to add).
Tween Rotate(Transform& transform, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& transform, Vector3 to, float duration, RotateMode mode = RotateMode::Fast);
Tween RotateTo(Transform& transform, Quaternion to, float duration);
Tween LocalRotateTo(Transform& transform, Quaternion to, float duration);

Tween Scale(Transform& transform, Vector3 to, float duration);
Tween Scale(Transform& transform, float uniform, float duration);

// From where the transform stands through each point, at an even speed along the path.
Tween PathMove(Transform& transform, std::vector<Vector3> points, float duration, PathType type = PathType::Linear);
Tween LocalPathMove(Transform& transform, std::vector<Vector3> points, float duration,
                    PathType type = PathType::Linear);

namespace detail {
// Targets the transform and ties the tween's life to it.
Tween& BindTarget(Tween& tween, Component& component);
// A point along a polyline or Catmull-Rom spline through `points`, at an even speed.
class PathShape {
 public:
  PathShape() = default;
  PathShape(std::vector<Vector3> points, PathType type);
  // progress 0..1 along the length (clamped).
  Vector3 At(float progress) const;
  float Length() const { return total_; }

 private:
  Vector3 Segment(std::size_t i, float t) const;
  std::vector<Vector3> points_;
  PathType type_ = PathType::Linear;
  // Arc-length table: (cumulative length, segment, segment-local t).
  struct Sample {
    float length;
    std::size_t segment;
    float t;
  };
  std::vector<Sample> samples_;
  float total_ = 0;
};
}  // namespace detail

}  // namespace platform::tween
