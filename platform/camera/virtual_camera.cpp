#include "platform/camera/virtual_camera.h"

#include "platform/content/type_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"

namespace platform::camera {

void DollyPath::SetWaypoints(std::vector<Vector3> waypoints) {
  waypoints_ = std::move(waypoints);
  curveBuilt_ = false;
}

void DollyPath::SetLooped(bool looped) {
  looped_ = looped;
  curveBuilt_ = false;
}

const splines::Spline& DollyPath::Curve() const {
  if (!curveBuilt_) {
    curve_ = splines::Spline::Through(waypoints_, looped_);
    curveBuilt_ = true;
  }
  return curve_;
}

Vector3 DollyPath::EvaluatePosition(float position) const {
  return GetTransform().TransformPoint(Curve().EvaluatePosition(position));
}

Vector3 DollyPath::EvaluateTangent(float position) const {
  return GetTransform().TransformDirection(Curve().EvaluateTangent(position)).Normalized();
}

void VirtualCamera::OnEnable() { enabledOrder_ = Engine::Current().Subsystem<VirtualCameraSystem>().NextOrder(); }

void VirtualCamera::UpdatePose(Vector3& position, Quaternion& rotation) {
  Transform& own = GetTransform();
  position = own.Position();
  rotation = own.Rotation();
  Vector3 along{};
  auto* dolly = GetGameObject().GetComponent<TrackedDolly>();
  if (dolly && dolly->path) {
    const DollyPath& path = *dolly->path;
    along = path.EvaluateTangent(dolly->pathPosition);
    position = path.EvaluatePosition(dolly->pathPosition);
    if (along.SqrMagnitude() > 1e-10f) {
      Quaternion frame = Quaternion::LookRotation(along);
      position = position + frame * dolly->pathOffset;
    }
  } else if (follow) {
    position = follow->Position() + followOffset;
  }
  if (lookAt) {
    Vector3 to = lookAt->Position() - position;
    if (to.SqrMagnitude() > 1e-10f) rotation = Quaternion::LookRotation(to);
  } else if (along.SqrMagnitude() > 1e-10f) {
    rotation = Quaternion::LookRotation(along);
  }
  own.SetPositionAndRotation(position, rotation);
}

VirtualCamera* VirtualCamera::Live() {
  auto* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  VirtualCamera* best = nullptr;
  for (auto* cam : engine->FindObjectsOfType<VirtualCamera>()) {
    if (!cam->Enabled()) continue;
    if (!best || cam->priority > best->priority ||
        (cam->priority == best->priority && cam->enabledOrder_ > best->enabledOrder_))
      best = cam;
  }
  return best;
}

VirtualCameraSystem::VirtualCameraSystem(Engine& engine) : engine_(engine) {
  handler_ = engine_.AddPhaseHandler(Phase::LateTick, [this] { Apply(); });
}

VirtualCameraSystem::~VirtualCameraSystem() { engine_.RemovePhaseHandler(handler_); }

void VirtualCameraSystem::Apply() {
  VirtualCamera* live = VirtualCamera::Live();
  if (!live) return;
  Vector3 position;
  Quaternion rotation;
  live->UpdatePose(position, rotation);
  if (auto* main = render::Camera::Main()) {
    main->GetTransform().SetPositionAndRotation(position, rotation);
    main->fieldOfView = live->fieldOfView;
  }
}

void RegisterCameraContentTypes() {
  static const bool once = [] {
    TypeRegistry::Component<DollyPath>("Platform.Camera.DollyPath")
        .Field("waypoints", &DollyPath::waypoints_)
        .Field("looped", &DollyPath::looped_);
    TypeRegistry::Component<TrackedDolly>("Platform.Camera.TrackedDolly")
        .Field("path", &TrackedDolly::path)
        .Field("pathPosition", &TrackedDolly::pathPosition)
        .Field("pathOffset", &TrackedDolly::pathOffset);
    TypeRegistry::Component<VirtualCamera>("Platform.Camera.VirtualCamera")
        .Base<Behaviour>()
        .Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("fieldOfView", &VirtualCamera::fieldOfView);
    return true;
  }();
  (void)once;
}

}  // namespace platform::camera
