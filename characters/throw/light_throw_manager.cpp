/*
 * Carries a throw from the hand to the launch. EnterThrowMode spawns the held object and starts
 * the aiming; PressThrow, reached from the aim check on physics steps or from ManualThrow, only
 * starts the throw animation. The launch itself comes from that animation, through
 * qThrowAnimatorEvent and OnThrowEvent. A launch, a cancel and a ragdoll fall all end in
 * ExitSteps, which clears the three flags that CanUseThrow tests.
 */
#include "characters/throw/light_throw_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace Kordel::Script::Core::Throw {

using platform::Vector3;
using Pelorn::qCharacterController::qThirdPersonInput;
namespace physics = platform::physics;

void ThrowableObject::Throw() {
  if (auto* collider = _collider.Get()) collider->SetEnabled(true);
  _onThrow.Invoke();
}

AutoShooting::AutoShooting(float autoShootDistance, std::vector<std::string> autoShootTags,
                           platform::LayerMask autoShootObstacles, qThirdPersonInput& thirdPersonInput)
    : _autoShootDistance(autoShootDistance),
      _autoShootTags(std::move(autoShootTags)),
      _autoShootObstacles(autoShootObstacles),
      _thirdPersonInput(&thirdPersonInput),
      _cameraMain(thirdPersonInput.cameraMain()) {}

// The mask covers enemies as well as obstacles, so an enemy on a layer outside it is not seen. The
// tag is read from the object that has the collider, not from its parents.
bool AutoShooting::EnemyInCrosshair() const {
  auto* camera = _cameraMain.Get();
  if (!camera) return false;
  physics::RaycastHit hit;
  if (!physics::Physics::Raycast(camera->Position(), camera->Forward(), hit, _autoShootDistance, _autoShootObstacles))
    return false;
  if (!hit.collider) return false;
  auto& target = hit.collider->GetGameObject();
  for (const auto& tag : _autoShootTags) {
    if (!target.CompareTag(tag)) continue;
    Vector3 toTarget = (target.GetTransform().Position() - camera->Position()).Normalized();
    return Vector3::Dot(camera->Forward(), toTarget) > 0;
  }
  return false;
}

int LightThrowManager::ActionState() {
  static const int hash = platform::animation::Animator::StringToHash("ActionState");
  return hash;
}

void LightThrowManager::Start() { StartRoutine(FindInputRoutine()); }

platform::Routine LightThrowManager::FindInputRoutine() {
  // AutoShooting reads the input's camera once, in its constructor, so it is built at the end of
  // the frame rather than in Start. Until then, or without an input, AimCheck has nothing to ask
  // and does not throw.
  co_await platform::EndOfFrame{};
  if (auto* input = Input())
    _autoShooting.emplace(kAutoShootDistance, _enemyTags, _throwLayerMask, *input);
}

qThirdPersonInput* LightThrowManager::Input() const {
  if (!_thirdPersonInput) _thirdPersonInput.Reset(GetComponentInParent<qThirdPersonInput>());
  return _thirdPersonInput.Get();
}

platform::animation::Animator* LightThrowManager::CharacterAnimator() const {
  auto* input = Input();
  return input ? input->animator() : nullptr;
}

platform::Transform* LightThrowManager::CameraMain() const {
  if (auto* input = Input(); input && input->cameraMain()) return input->cameraMain();
  auto* main = platform::render::Camera::Main();
  return main ? &main->GetTransform() : nullptr;
}

void LightThrowManager::EnterThrowMode(const platform::Template& throwableObject) {
  if (!CanUseThrow()) return;
  auto* input = Input();
  if (!input) {
    platform::Log::Error("LightThrowManager: no qThirdPersonInput among the parents");
    return;
  }
  auto held = platform::Instantiate(throwableObject, _throwHandler.Get(), false);
  auto* throwable = held ? held->GetComponent<ThrowableObject>() : nullptr;
  if (!throwable) {
    platform::Log::Error("LightThrowManager: the throwable template has no ThrowableObject");
    if (held) platform::Object::Destroy(held.Get());
    return;
  }
  SubscribeRagdoll();
  _currentThrowableObject = throwable;
  _inEnterThrowMode = true;
  if (auto* animator = CharacterAnimator()) {
    animator->CrossFadeFixed(_settings.ThrowHoldingAnimationName(), 0.2f);
    animator->SetInteger(ActionState(), 1);
  }
  if (auto* aim = _aimPoint.Get()) aim->SetActive(true);
  input->customCameraState = _cameraState;
  input->changeCameraState = true;
  input->smoothCameraState = true;
  _waitRoutine.Stop();
  _waitRoutine = StartRoutine(WaitAimRoutine());
}

platform::Routine LightThrowManager::WaitAimRoutine() {
  co_await platform::WaitForSeconds{1};
  auto* input = Input();
  if (!input || _aimCheckToken) co_return;
  _aimCheckToken = input->onPhysicsStep.Add([this] { AimCheck(); });
}

// While subscribed, it reads the manual switch on each step, so DisableManualShooting brings
// automatic throwing back without a new subscription.
void LightThrowManager::AimCheck() {
  // Removed during this same physics step: an event still calls it once.
  if (!_aimCheckToken || _useManualShooting) return;
  if (_autoShooting && _autoShooting->EnemyInCrosshair()) PressThrow();
}

void LightThrowManager::ManualThrow() {
  if (_useManualShooting) PressThrow();
}

void LightThrowManager::PressThrow() {
  // Dropped first, or the next physics step with an enemy in view would start the throw again.
  UnsubscribeAimCheck();
  _isThrowing = true;
  if (auto* animator = CharacterAnimator()) {
    animator->SetBool("IsAiming", false);
    animator->CrossFadeFixed(_settings.ThrowAnimationName(), 0.2f);
  }
}

void LightThrowManager::OnThrowEvent(ThrowEventType eventType) {
  switch (eventType) {
    case ThrowEventType::EquipThrowable: break;
    case ThrowEventType::EnableAiming:
      _inEnterThrowMode = false;
      _isAiming = true;
      break;
    case ThrowEventType::CancelAiming:
      _inEnterThrowMode = false;
      _isAiming = false;
      ExitSteps();
      break;
    // From here _isThrowing, set by PressThrow, keeps CanUseThrow false by itself until
    // FinishLaunch.
    case ThrowEventType::StartLaunch:
      _inEnterThrowMode = false;
      _isAiming = false;
      break;
    case ThrowEventType::FinishLaunch:
      // Launch lets go of the object before ExitSteps, which destroys whatever is still held.
      // OnThrowComplete comes last so that a listener can enter throw mode again at once; it is
      // raised even when nothing was held.
      if (auto* held = _currentThrowableObject.Get()) Launch(*held);
      ExitSteps();
      OnThrowComplete.Invoke();
      break;
  }
}

void LightThrowManager::CancelThrow() {
  _inEnterThrowMode = false;
  _isAiming = false;
  ExitSteps();
}

void LightThrowManager::Launch(ThrowableObject& held) {
  _currentThrowableObject = nullptr;
  auto& transform = held.GetTransform();
  transform.SetPosition(StartPoint());
  transform.SetParent(nullptr, true);
  Vector3 velocity = StartVelocity();
  if (auto* body = held.Rigidbody()) {
    // The body must stop being kinematic for gravity to bend its path, which StartVelocity counts
    // on. The collider comes on last, in Throw, once the object has left the hand.
    body->SetIsKinematic(false);
    body->SetVelocity(velocity);
  }
  held.Throw();
}

void LightThrowManager::ExitSteps() {
  _waitRoutine.Stop();
  if (auto* held = _currentThrowableObject.Get()) platform::Object::Destroy(&held->GetGameObject());
  _currentThrowableObject = nullptr;
  UnsubscribeAimCheck();
  _isThrowing = false;
  // Throw mode is over however it ended: a stale flag would refuse every later throw.
  _inEnterThrowMode = false;
  _isAiming = false;
  // A later fall must not run these steps again (it would reset "ActionState" of a carry).
  UnsubscribeRagdoll();
  if (auto* animator = CharacterAnimator()) animator->SetInteger(ActionState(), 0);
  if (auto* input = _thirdPersonInput.Get()) input->changeCameraState = false;
  if (auto* aim = _aimPoint.Get()) aim->SetActive(false);
}

void LightThrowManager::SubscribeRagdoll() {
  UnsubscribeRagdoll();
  auto* input = Input();
  auto* character = input ? input->cc() : nullptr;
  if (!character) return;
  _ragdollSource.Reset(character);
  _ragdollToken = character->onActiveRagdoll.Add([this](const Pelorn::qCharacterController::qDamage*) {
    // An empty token means the subscription was dropped during this same raise, so there is
    // nothing left to cancel.
    if (!_ragdollToken) return;
    UnsubscribeRagdoll();
    CancelThrow();
  });
}

void LightThrowManager::UnsubscribeRagdoll() {
  if (auto* source = _ragdollSource.Get()) source->onActiveRagdoll.Remove(_ragdollToken);
  _ragdollToken = {};
  _ragdollSource = nullptr;
}

void LightThrowManager::UnsubscribeAimCheck() {
  if (auto* input = _thirdPersonInput.Get()) input->onPhysicsStep.Remove(_aimCheckToken);
  _aimCheckToken = {};
}

void LightThrowManager::OnDestroy() {
  UnsubscribeAimCheck();
  UnsubscribeRagdoll();
}

// Takes what the camera's line hits, or its end at MaxDistance, and lowers it by 0.5. A camera at
// (0, 2, 0) facing +z with 10 m and no hit gives (0, 1.5, 10).
Vector3 LightThrowManager::AimPoint() const {
  auto* camera = CameraMain();
  if (!camera) return GetTransform().Position();
  Vector3 origin = camera->Position();
  Vector3 end = origin + camera->Forward() * _settings.MaxDistance();
  physics::RaycastHit hit;
  Vector3 point = physics::Physics::Linecast(origin, end, hit, _throwLayerMask) ? hit.point : end;
  point.y -= 0.5f;
  return point;
}

// Keeps the start point's height h and forward distance d but drops its sideways offset, measuring
// d from the manager's own axis along the aim direction. Local (0.3, 1.5, 0.6) with the aim at (0,
// 1.5, 10) gives base (0, 1.5, 0) and a candidate near (-0.019, 1.5, 0.6).
Vector3 LightThrowManager::StartPoint() const {
  auto* start = _throwStartPoint.Get();
  if (!start) return GetTransform().Position();
  const auto& self = GetTransform();
  Vector3 p = start->Position();
  Vector3 a = AimPoint();
  float h = start->LocalPosition().y;
  float d = self.InverseTransformPoint(p).z;
  Vector3 base = self.TransformPoint({0, h, 0});
  Vector3 dir = (a - p).Normalized();
  Vector3 candidate = base + dir * d;
  physics::RaycastHit hit;
  // Without this a wall close to the body would leave the object starting behind it. The line
  // begins at the character's own axis, so the mask has to leave out the character's layer.
  if (physics::Physics::Linecast(base, candidate, hit, _throwLayerMask))
    return hit.point - (candidate - base).Normalized() * 0.2f;
  return candidate;
}

Vector3 LightThrowManager::StartVelocity() const {
  auto* start = _throwStartPoint.Get();
  Vector3 origin = start ? start->Position() : GetTransform().Position();
  Vector3 delta = AimPoint() - origin;
  float dist = delta.Magnitude();
  platform::Vector2 bounds = _settings.MinMaxTime();
  // The object is to cover delta in t seconds while gravity pulls, hence the extra t * g / 2
  // upwards. With delta (-0.3, 0, 9.4), 18.8096 metres per second and g = 9.81, t is 0.5 and vel
  // is (-0.6, 2.4525, 18.8). The smaller bound comes first, as std::clamp requires, and must be
  // above zero because t divides.
  float t = std::clamp(dist / _settings.MetersPerSeconds(), bounds.x, bounds.y);
  bool far = dist > 1e-5f;
  Vector3 vel{far ? delta.x / t : 0, delta.y / t + t * std::fabs(physics::Physics::Gravity().y) * 0.5f,
              far ? delta.z / t : 0};
  // The cap shortens the vector and keeps its direction, so a capped throw passes below the aim
  // point.
  return vel.Normalized() * std::min(_settings.MaxVelocity(), vel.Magnitude());
}

}  // namespace Kordel::Script::Core::Throw

namespace Pelorn::Throw {

void qThrowAnimatorEvent::OnStateEnter(platform::animation::Animator& animator,
                                       const platform::animation::AnimatorStateInfo&, int) {
  _manager.Reset(animator.GetGameObject().GetComponentInChildren<Kordel::Script::Core::Throw::LightThrowManager>());
  _fired = false;
}

void qThrowAnimatorEvent::OnStateUpdate(platform::animation::Animator&,
                                        const platform::animation::AnimatorStateInfo& state, int) {
  // Tests for at or past the time, since an update need not land on it exactly. A state left
  // earlier fires nothing.
  if (_fired || state.normalizedTime < time) return;
  _fired = true;
  if (auto* manager = _manager.Get()) manager->OnThrowEvent(eventType);
}

}  // namespace Pelorn::Throw
