#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/splines/spline.h"

namespace platform::camera {

void RegisterCameraContentTypes();

// A smooth path through waypoints in the object's space, for a dolly to ride.
class DollyPath final : public Component {
 public:
  const std::vector<Vector3>& Waypoints() const { return waypoints_; }
  void SetWaypoints(std::vector<Vector3> waypoints);
  bool Looped() const { return looped_; }
  void SetLooped(bool looped);
  // World position and direction of travel at normalised position 0..1 (by distance).
  Vector3 EvaluatePosition(float position) const;
  Vector3 EvaluateTangent(float position) const;

 private:
  friend void RegisterCameraContentTypes();
  const splines::Spline& Curve() const;
  std::vector<Vector3> waypoints_;
  bool looped_ = false;
  mutable splines::Spline curve_;
  mutable bool curveBuilt_ = false;
};

// Puts its virtual camera on a path at a position 0..1 (tweened by whoever moves the camera).
class TrackedDolly final : public Component {
 public:
  Ref<DollyPath> path;
  float pathPosition = 0;
  Vector3 pathOffset{};  // in the path's frame: x right, y up, z along
};

// A camera pose the main camera takes while this is the live virtual camera: enabled, on an
// active object, with the highest priority (the latest enabled among equals). Its position comes
// from a tracked dolly on the same object, else the follow target plus the follow offset, else its
// own transform; it looks at the look-at target, else along the dolly path, else keeps its rotation.
class VirtualCamera final : public Behaviour {
 public:
  int priority = 10;
  Ref<Transform> follow;
  Ref<Transform> lookAt;
  Vector3 followOffset{0, 0, -10};
  float fieldOfView = 60.0f;

  // The pose for this frame, also written to the virtual camera's own transform.
  void UpdatePose(Vector3& position, Quaternion& rotation);
  std::uint64_t EnabledOrder() const { return enabledOrder_; }

  void OnEnable() override;

  // The live virtual camera of the loaded scenes, or null.
  static VirtualCamera* Live();

 private:
  std::uint64_t enabledOrder_ = 0;
};

// Moves the main camera to the live virtual camera after LateUpdate, every frame.
class VirtualCameraSystem final : public EngineSubsystem {
 public:
  explicit VirtualCameraSystem(Engine& engine);
  ~VirtualCameraSystem() override;
  void Apply();
  std::uint64_t NextOrder() { return ++order_; }

 private:
  Engine& engine_;
  Engine::HandlerId handler_ = 0;
  std::uint64_t order_ = 0;
};

}  // namespace platform::camera
