/*
 * Places a follow camera behind its target. Look input only changes two stored angles, and a
 * smooth state change only sets up a blend; LateUpdate advances that blend, then Follow computes
 * the pose from the angles and the blended state. Follow needs a target, so its callers check for
 * one first. Freezing stops LateUpdate, but SnapToTarget still moves a frozen camera.
 */
#include "characters/kit/q_third_person_camera.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace Pelorn::qCamera {

using platform::Mathf::Lerp;
using platform::Quaternion;
using platform::Vector3;
namespace physics = platform::physics;

namespace {
// Starting from a copy of b makes the name, smoothing, sensitivities and look limits switch at
// once; only the framing values are interpolated. Halfway from distance 5 to 3 the distance is 4,
// while the name is already b's.
qThirdPersonCameraState Blend(const qThirdPersonCameraState& a, const qThirdPersonCameraState& b, float t) {
  qThirdPersonCameraState out = b;
  out.defaultDistance = Lerp(a.defaultDistance, b.defaultDistance, t);
  out.minDistance = Lerp(a.minDistance, b.minDistance, t);
  out.height = Lerp(a.height, b.height, t);
  out.right = Lerp(a.right, b.right, t);
  out.fov = Lerp(a.fov, b.fov, t);
  return out;
}
}  // namespace

const qThirdPersonCameraState* qThirdPersonCameraListData::Find(const std::string& name) const {
  for (const auto& state : tpCameraStates)
    if (state.Name == name) return &state;
  return nullptr;
}

// Find returns the first match, so a later state with the same name would never be chosen. Each
// pair is compared once: a name listed three times gives three errors.
void qThirdPersonCameraListData::Validate(std::vector<std::string>& errors) const {
  for (std::size_t i = 0; i < tpCameraStates.size(); ++i)
    for (std::size_t j = i + 1; j < tpCameraStates.size(); ++j)
      if (tpCameraStates[i].Name == tpCameraStates[j].Name)
        errors.push_back("camera state \"" + tpCameraStates[i].Name + "\" is listed twice");
}

platform::Ref<qThirdPersonCamera>& qThirdPersonCamera::Cached() {
  static platform::Ref<qThirdPersonCamera> cached;
  return cached;
}

qThirdPersonCamera* qThirdPersonCamera::instance() {
  auto& cached = Cached();
  if (cached) return cached.Get();
  auto* engine = platform::Engine::CurrentOrNull();
  if (!engine) return nullptr;
  // A scene without one is searched once a frame at most: every player input asks each frame.
  static const platform::Engine* searchedIn = nullptr;
  static std::uint64_t searchedFrame = 0;
  std::uint64_t frame = engine->GetTime().frameCount;
  if (searchedIn == engine && searchedFrame == frame) return nullptr;
  cached.Reset(engine->FindFirstObjectOfType<qThirdPersonCamera>());
  // The engine is remembered along with the frame, since another engine may reach the same frame
  // count.
  if (!cached) {
    searchedIn = engine;
    searchedFrame = frame;
  }
  return cached.Get();
}

void qThirdPersonCamera::Awake() {
  // Known at once, even in a frame whose search found none.
  if (!Cached()) Cached().Reset(this);
}

void qThirdPersonCamera::Start() {
  auto& t = GetTransform();
  // Authored under its character; it follows from the scene root so the body's turns do not carry it.
  if (platform::Transform* owner = t.Parent()) {
    // A target set before Start wins over the one found through the hierarchy.
    if (!_mainTarget) SetMainTarget(&owner->Root());
    t.SetParent(nullptr, true);
  }
  if (CameraStateList) {
    if (const auto* state = CameraStateList->Find("Default")) _currentState = *state;
    else if (!CameraStateList->tpCameraStates.empty()) _currentState = CameraStateList->tpCameraStates.front();
  }
  // All three states start out equal, and the angles are set before the snap because Follow builds
  // the rotation from them.
  _targetState = _fromState = _currentState;
  _distance = _currentState.defaultDistance;
  ResetAngle();
  SnapToTarget();
}

void qThirdPersonCamera::SetMainTarget(platform::Transform* target) {
  _mainTarget.Reset(target);
  _currentTarget.Reset(target);
}

// Null means back to the main target, not no target.
void qThirdPersonCamera::SetTarget(platform::Transform* target) {
  _currentTarget.Reset(target ? target : _mainTarget.Get());
}

void qThirdPersonCamera::ResetTarget() { _currentTarget = _mainTarget; }

void qThirdPersonCamera::ChangeState(const std::string& stateName, bool smooth) {
  // Compared with the state being blended to, so a caller may ask for the same name every frame
  // without restarting the blend.
  if (stateName == _targetState.Name) return;
  const qThirdPersonCameraState* state = CameraStateList ? CameraStateList->Find(stateName) : nullptr;
  if (!state) {
    platform::Log::Warning("qThirdPersonCamera: no camera state \"" + stateName + "\"");
    return;
  }
  // A change in the middle of a blend starts from the mixed values now in use, so the framing does
  // not jump back to a whole state first.
  _fromState = _currentState;
  _targetState = *state;
  _stateBlend = smooth && smoothBetweenState > 0 ? 0.0f : 1.0f;
  if (_stateBlend >= 1) _currentState = _targetState;
}

void qThirdPersonCamera::ResetAngle() {
  _mouseX = _currentTarget ? _currentTarget->EulerAngles().y : 0.0f;
  _mouseY = 0;
}

void qThirdPersonCamera::RotateCamera(float x, float y) {
  if (lockCamera) return;
  // Yaw wraps around, so 350 plus 20 becomes 10, while pitch stops at the limits of the current
  // state. Neither is scaled by frame time: the caller passes the size of the step.
  _mouseX = platform::Mathf::Repeat(_mouseX + x * _currentState.xMouseSensitivity, 360.0f);
  _mouseY = std::clamp(_mouseY - y * _currentState.yMouseSensitivity, _currentState.yMinLimit, _currentState.yMaxLimit);
}

void qThirdPersonCamera::LateUpdate() {
  if (_isFreezed || !_currentTarget) return;
  float dt = platform::Time::DeltaTime();
  if (_stateBlend < 1) {
    _stateBlend = std::min(1.0f, _stateBlend + dt / smoothBetweenState);
    _currentState = Blend(_fromState, _targetState, _stateBlend);
  }
  // Until the camera has been placed once it snaps, so it does not glide in from where it was
  // authored when the target arrives late.
  Follow(dt, !_placed);
}

void qThirdPersonCamera::SnapToTarget() {
  if (_currentTarget) Follow(0, true);
}

void qThirdPersonCamera::Follow(float dt, bool snap) {
  Vector3 pivot = _currentTarget->Position() + Vector3::Up() * _currentState.height;
  Quaternion rotation = Quaternion::Euler(_mouseY, _mouseX, 0);
  Vector3 back = rotation * Vector3::Back();
  Vector3 side = rotation * Vector3::Right() * _currentState.right;
  // Kept in front of walls between the target and the eye.
  float distance = _currentState.defaultDistance;
  physics::RaycastHit hit;
  const physics::Rigidbody* own = _currentTarget->GetGameObject().GetComponent<physics::Rigidbody>();
  // The ray runs one margin past the wanted distance, so a wall just behind the eye counts too.
  // With distance 5, margin 0.2 and minimum 1, a hit at 3 puts the eye at 2.8, and a hit at 1.1
  // gives 0.9, which is raised to 1.
  if (physics::PhysicsWorld::Get().Raycast(pivot + side, back, distance + clipPlaneMargin, cullingLayer,
                                           physics::QueryTriggerInteraction::Ignore, &hit, own))
    distance = std::max(_currentState.minDistance, hit.distance - clipPlaneMargin);
  // A smooth value of zero or less turns smoothing off, here and for the position below.
  _distance = snap || _currentState.smooth <= 0 ? distance : Lerp(_distance, distance, _currentState.smooth * dt);
  Vector3 desired = pivot + side + back * _distance;
  auto& t = GetTransform();
  Vector3 position = snap || _currentState.smooth <= 0 ? desired
                                                        : Vector3::Lerp(t.Position(), desired, _currentState.smooth * dt);
  // The rotation is not smoothed: look input shows in the same frame and only the position lags
  // behind.
  t.SetPositionAndRotation(position, rotation);
  if (auto* camera = GetComponent<platform::render::Camera>()) camera->fieldOfView = _currentState.fov;
  _placed = true;
}

}  // namespace Pelorn::qCamera
