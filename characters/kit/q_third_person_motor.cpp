/*
 * Moves a character by writing its rigidbody's velocity. In a physics step UpdateMotor measures
 * the ground and handles slope, jump, air and steps; ControlLocomotionType and
 * ControlRotationType, called after it, ease the input, set the ground velocity and turn the body.
 * Air control and ground movement exclude each other through _isGrounded and isJumping. The field
 * input holds the raw request, inputSmooth its eased form, and moveDirection that form in world
 * space along the last known camera axes.
 */
#include "characters/kit/q_third_person_motor.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_world.h"

namespace Pelorn::qCharacterController {

using platform::Mathf::Clamp01;
using platform::Quaternion;
using platform::Time;
using platform::Vector3;
namespace physics = platform::physics;

namespace {
Vector3 Horizontal(Vector3 v) { return {v.x, 0, v.z}; }
// Farther ground reads as this far: enough for the falling animation, cheap for the queries.
constexpr float kGroundProbeLength = 3.0f;
// A squared length: input shorter than about 0.32 counts as standing.
constexpr float kStandingInputSqr = 0.1f;
}  // namespace

qThirdPersonMotor::qThirdPersonMotor() {
  strafeSpeed.walkSpeed = 2;
  strafeSpeed.runningSpeed = 3;
  strafeSpeed.sprintSpeed = 4;
  strafeSpeed.rotateWithCamera = true;
}

void qThirdPersonMotor::Awake() {
  qCharacter::Awake();
  _rigidbody = platform::Ref<physics::Rigidbody>(GetComponent<physics::Rigidbody>());
  _capsuleCollider = platform::Ref<physics::CapsuleCollider>(GetComponent<physics::CapsuleCollider>());
  // Collisions may push the body but not turn it; RotateToDirection turns it through the
  // transform.
  if (_rigidbody) _rigidbody->SetConstraints(physics::RigidbodyConstraints::FreezeRotation);
  if (_capsuleCollider) {
    // The motor writes the velocity itself; friction would only pin it to walls.
    physics::PhysicMaterial slick;
    slick.dynamicFriction = 0;
    slick.staticFriction = 0;
    slick.frictionCombine = physics::PhysicMaterialCombine::Minimum;
    _capsuleCollider->SetMaterial(slick);
  }
}

void qThirdPersonMotor::Start() {
  moveSpeed = ProfileSpeed();
  heightReached = GetTransform().Position().y;
  // Measured before the first physics step, so a character placed in the air does not begin as
  // grounded. An event is raised only if the result differs from the initial flag.
  CheckGroundDistance();
  setIsGrounded(groundDistance <= groundMinDistance);
}

// Also refills the jumps that are left, even in mid-air.
void qThirdPersonMotor::SetMaxJumpCount(int value) {
  MaxJumpCount = value;
  CurrentJumpCount = value;
}

// The direction may have any length, as it is normalised where it is used. Magnitude 0 switches
// the resistance off.
void qThirdPersonMotor::SetResistance(Vector3 direction, float magnitude) {
  _externalForceDirection = magnitude == 0 ? Vector3::Zero() : direction;
  _externalForceMagnitude = magnitude;
}

// Acts only on a change, so it can be called every step without repeating the events. The jumps
// are refilled before onGrounded, so a listener already sees the full count.
void qThirdPersonMotor::setIsGrounded(bool value) {
  if (value == _isGrounded) return;
  _isGrounded = value;
  if (value) {
    CurrentJumpCount = MaxJumpCount;
    onGrounded.Invoke();
  } else {
    onLeftGround.Invoke();
  }
}

// Scales speed by how far the direction runs with the force. At magnitude 0.3, moving fully along
// it gives 1.3 and fully against it 0.7; at magnitude 2 the values 3 and -1 are held to 1.5 and
// 0.5, so a force never stops or reverses the character through this factor.
float qThirdPersonMotor::ForceFactor(Vector3 direction) const {
  if (_externalForceMagnitude == 0) return 1;
  float dot = Vector3::Dot(direction, _externalForceDirection.Normalized());
  return std::clamp(1 + _externalForceMagnitude * dot, 0.5f, 1.5f);
}

// Covers what ForceFactor cannot: standing still or moving roughly across the force, where the
// factor stays near 1. Otherwise the push is zero, so that the force is not applied twice.
Vector3 qThirdPersonMotor::ResistancePush(Vector3 direction) const {
  if (_externalForceMagnitude == 0) return Vector3::Zero();
  Vector3 force = _externalForceDirection.Normalized();
  if (direction.Magnitude() < 0.1f || std::fabs(Vector3::Dot(direction, force)) < 0.2f)
    return force * _externalForceMagnitude;
  return Vector3::Zero();
}

float qThirdPersonMotor::ProfileSpeed() const {
  const vMovementSpeed& profile = CurrentProfile();
  // Crouching wins over sprinting, and both over the walk or run default.
  if (isCrouching) return profile.crouchSpeed;
  if (isSprinting) return profile.sprintSpeed;
  return profile.walkByDefault ? profile.walkSpeed : profile.runningSpeed;
}

// ---- Ground ------------------------------------------------------------------------------------

void qThirdPersonMotor::CheckGroundDistance() {
  // These values stand when nothing is hit: ground at probe length, and no collider, which
  // GroundAngle reads as 0 degrees.
  groundDistance = kGroundProbeLength;
  groundHit = {};
  if (!_capsuleCollider || !_capsuleCollider->InWorld()) return;
  auto& world = physics::PhysicsWorld::Get();
  const platform::Transform& t = GetTransform();
  float half = _capsuleCollider->Height() * 0.5f;
  Vector3 centre = t.TransformPoint(_capsuleCollider->Center());
  // From the middle of the capsule, so a ray never starts below a floor it stands on.
  auto probe = [&](Vector3 offset) {
    physics::RaycastHit hit;
    if (world.Raycast(centre + offset, Vector3::Down(), half + kGroundProbeLength, groundLayer,
                      physics::QueryTriggerInteraction::Ignore, &hit, _rigidbody.Get())) {
      // Converts the ray length into the gap below the transform's position. With the centre 0.9
      // above it, a hit at 1.0 means ground 0.1 below.
      float distance = hit.distance - (centre.y - t.Position().y);
      if (distance < groundDistance) {
        groundDistance = distance;
        groundHit = hit;
      }
    }
  };
  probe(Vector3::Zero());
  // Four more rays just inside the rim find ground when the centre hangs over an edge. The nearest
  // hit wins, and its normal decides the slope angle.
  if (groundCheckMethod == GroundCheckMethod::High) {
    float r = _capsuleCollider->Radius() * 0.9f;
    probe({r, 0, 0});
    probe({-r, 0, 0});
    probe({0, 0, r});
    probe({0, 0, -r});
  }
  // A position slightly below the surface gives a negative gap, which counts as standing on it.
  groundDistance = std::max(groundDistance, 0.0f);
  groundAngle = GroundAngle();
}

float qThirdPersonMotor::GroundAngle() const {
  return groundHit.collider ? Vector3::Angle(groundHit.normal, Vector3::Up()) : 0.0f;
}

// More than a query: it measures the ground again and, when close enough, marks the character
// grounded and refills the jumps. Away from the ground it depends on the jumps left.
bool qThirdPersonMotor::canJump() {
  CheckGroundDistance();
  bool rising = isJumping && _rigidbody && _rigidbody->Velocity().y > 0;
  if (!rising && groundDistance <= groundMinDistance) {
    setIsGrounded(true);
    CurrentJumpCount = MaxJumpCount;
    return true;
  }
  return CurrentJumpCount > 0;
}

void qThirdPersonMotor::CheckGround() {
  CheckGroundDistance();
  if (!_rigidbody || _rigidbody->IsKinematic()) return;
  float dt = Time::DeltaTime();
  Vector3 velocity = _rigidbody->Velocity();
  // While a jump is rising the ground is still within reach; without this test the first steps of
  // the jump would count as a landing.
  bool rising = isJumping && velocity.y > 0;
  // Up to groundMinDistance the character is grounded, from groundMaxDistance on it is not, and in
  // between the flag keeps its last value. That gap stops it from flickering on small bumps.
  if (!rising && groundDistance <= groundMinDistance) {
    setIsGrounded(true);
    // On the ground this follows the current height; in the air AirControl only raises it, so it
    // then holds the peak since leaving the ground.
    heightReached = GetTransform().Position().y;
    // Held down onto slopes and steps going down.
    if (!isJumping && groundDistance > 0.05f) velocity.y += _extraGravity * 2 * dt;
  } else if (rising || groundDistance >= groundMaxDistance) {
    setIsGrounded(false);
    verticalVelocity = velocity.y;
    if (!isJumping) velocity.y += _extraGravity * dt;
  } else if (!isJumping) {
    velocity.y += _extraGravity * 2 * dt;
  }
  // A floor on vertical velocity: with a limit of -15, a fall of -20 becomes -15. Upward speed is
  // not affected.
  velocity.y = std::max(velocity.y, _limitFallVelocity);
  _rigidbody->SetVelocity(velocity);
}

// Uses the grounded flag and angle that CheckGround has just set, so it must run after it. While
// sliding, neither MoveCharacter nor AirControl writes a velocity.
void qThirdPersonMotor::CheckSlopeLimit() {
  isSliding = _isGrounded && !isJumping && groundHit.collider && groundAngle > slopeLimit;
}

// A low ray finds an obstacle ahead, a high one makes sure there is room above it, and one cast
// downwards measures its top. The character is lifted by upward velocity, not moved directly, so
// the climb takes as many steps as it needs.
bool qThirdPersonMotor::StepOffset() {
  if (!_isGrounded || isJumping || !_capsuleCollider || Horizontal(moveDirection).SqrMagnitude() < 0.01f) return false;
  auto& world = physics::PhysicsWorld::Get();
  Vector3 feet = GetTransform().Position();
  Vector3 dir = Horizontal(moveDirection).Normalized();
  float reach = _capsuleCollider->Radius() + stepOffsetDistance;
  physics::RaycastHit low, high;
  Vector3 lowOrigin = feet + Vector3::Up() * (stepOffsetMinHeight + 0.05f);
  Vector3 highOrigin = feet + Vector3::Up() * stepOffsetMaxHeight;
  if (!world.Raycast(lowOrigin, dir, reach, groundLayer, physics::QueryTriggerInteraction::Ignore, &low,
                     _rigidbody.Get()))
    return false;
  if (Vector3::Angle(low.normal, Vector3::Up()) < slopeLimit) return false;  // a slope, not a step
  if (world.Raycast(highOrigin, dir, reach, groundLayer, physics::QueryTriggerInteraction::Ignore, &high,
                    _rigidbody.Get()))
    return false;  // a wall
  // The top of the step, found from above.
  physics::RaycastHit top;
  // Starts at the far end of the forward rays, so at or past the face that was hit, and reaches
  // down just to the level of the feet.
  Vector3 above = highOrigin + dir * reach;
  if (!world.Raycast(above, Vector3::Down(), stepOffsetMaxHeight, groundLayer, physics::QueryTriggerInteraction::Ignore,
                     &top, _rigidbody.Get()))
    return false;
  float height = top.point.y - feet.y;
  if (height <= 0) return false;
  Vector3 velocity = _rigidbody->Velocity();
  // A height of 0.2 with stepSmooth 4 asks for 1.6 upwards; a faster rise is kept.
  velocity.y = std::max(velocity.y, height * stepSmooth * 2);
  _rigidbody->SetVelocity(velocity);
  return true;
}

// ---- Jump --------------------------------------------------------------------------------------

void qThirdPersonMotor::StartJump(bool /*consumeJump*/) {
  --CurrentJumpCount;
  _jumpCounter = jumpTimer;
  if (CurrentJumpCount < 0) return;
  onJump.Invoke();
  isJumping = true;
  _standingJump = input.SqrMagnitude() < kStandingInputSqr;
  if (_standingJump) _jumpStartRemaining = jumpStandingDelay;
  if (animator && animator->Enabled()) {
    // With MaxJumpCount 2 the first jump leaves 1 and plays a ground jump, the second leaves 0 and
    // plays DoubleJump. A single jump also leaves 0, hence the extra test.
    if (CurrentJumpCount > 0 || MaxJumpCount == 1)
      animator->CrossFadeFixed(_standingJump ? "Jump" : "JumpMove", 0.1f);
    else
      animator->CrossFadeFixed("DoubleJump", 0.2f);
  }
  if (CurrentJumpCount == 0 && MaxJumpCount > 1) OnDoubleJump.Invoke();
  // With jumpWithRigidbodyForce the lift comes from ControlJumpBehaviour instead.
  if (_rigidbody && !_rigidbody->IsKinematic() && !jumpWithRigidbodyForce) {
    Vector3 velocity = _rigidbody->Velocity();
    velocity.y = _jumpHeight * jumpMultiplier;
    _rigidbody->SetVelocity(velocity);
  }
  setIsGrounded(false);
}

void qThirdPersonMotor::ControlJumpBehaviour() {
  float dt = Time::DeltaTime();
  if (_jumpStartRemaining > 0) {
    _jumpStartRemaining -= dt;
    if (_jumpStartRemaining <= 0) {
      _jumpStartRemaining = 0;
      if (_standingJump) isJumping = true;
    }
  }
  // Until _jumpCounter runs out the upward speed is written again every step, so gravity cannot
  // slow the rise and holding time adds to the height. Afterwards the body coasts and falls.
  if (!isJumping) return;
  _jumpCounter -= dt;
  if (_jumpCounter <= 0) {
    _jumpCounter = 0;
    isJumping = false;
    return;
  }
  if (!_rigidbody || _rigidbody->IsKinematic()) return;
  Vector3 velocity = _rigidbody->Velocity();
  // This mode only raises the speed to the jump speed, so a body already rising faster keeps its
  // own; the other mode sets it exactly.
  if (jumpWithRigidbodyForce) {
    velocity.y = std::max(velocity.y, _jumpHeight * jumpMultiplier);
  } else {
    velocity.y = _jumpHeight * jumpMultiplier;
  }
  _rigidbody->SetVelocity(velocity);
}

void qThirdPersonMotor::AirControl() {
  if ((_isGrounded && !isJumping) || isSliding || ragdolled || customAction || !_rigidbody ||
      _rigidbody->IsKinematic())
    return;
  float dt = Time::DeltaTime();
  if (GetTransform().Position().y > heightReached) heightReached = GetTransform().Position().y;
  inputSmooth = Vector3::Lerp(inputSmooth, input, _airSmooth * dt);
  UpdateMoveDirection(nullptr);
  Vector3 velocity = _rigidbody->Velocity();
  if (jumpWithRigidbodyForce && !_isGrounded) {
    // VelocityChange ignores mass, and the factor dt makes the air speed act as an acceleration
    // here. The limit below does not apply in this mode.
    _rigidbody->AddForce(moveDirection * (_airSpeed * airSpeedMultiplier * dt), physics::ForceMode::VelocityChange);
    return;
  }
  Vector3 airDirection = Vector3::ClampMagnitude(Horizontal(moveDirection), 1);
  float limit = _airSpeed * airSpeedMultiplier * ForceFactor(airDirection);
  Vector3 target = airDirection * limit;
  Vector3 current = Horizontal(velocity);
  // With momentum, no input keeps the current horizontal velocity, and input aims halfway between
  // it and the wanted one. At limit 4, a current 6 and a wanted 4 in the same direction average 5,
  // which is cut to 4.
  if (enableJumpMomentum) {
    target = input.Magnitude() < 0.1f ? current : (target + current) * 0.5f;
    target = Vector3::ClampMagnitude(target, limit);
  }
  Vector3 horizontal = Vector3::Lerp(current, target, _airSmooth * dt);
  _rigidbody->SetVelocity({horizontal.x, velocity.y, horizontal.z});
}

// ---- Movement ----------------------------------------------------------------------------------

void qThirdPersonMotor::UpdateMoveDirection(const platform::Transform* reference) {
  // Null reuses the axes of the last reference, or the world axes if there has been none. The axes
  // are flattened and normalised, so a camera tilted down does not slow the character.
  if (reference) {
    _cameraForward = Horizontal(reference->Forward()).Normalized();
    _cameraRight = Horizontal(reference->Right()).Normalized();
    _hasReference = true;
  }
  Vector3 forward = _hasReference ? _cameraForward : Vector3::Forward();
  Vector3 right = _hasReference ? _cameraRight : Vector3::Right();
  // A normalised axis has length 1, so a shorter one means the reference looked straight up or
  // down and gives no heading; the world axes stand in.
  if (_hasReference && forward.SqrMagnitude() < 0.5f) {
    forward = Vector3::Forward();
    right = Vector3::Right();
  }
  // The clamp keeps diagonals from being faster: input 1 and 1 would have length 1.41.
  moveDirection = Vector3::ClampMagnitude(right * inputSmooth.x + forward * inputSmooth.z, 1);
}

void qThirdPersonMotor::ControlLocomotionType() {
  if (lockMovement || customAction) return;
  isStrafing = locomotionType == LocomotionType::OnlyStrafe ||
               (locomotionType == LocomotionType::FreeWithStrafe && lockInStrafe);
  float dt = Time::DeltaTime();
  // In the air the air control smooths the input instead.
  if (_isGrounded && !isJumping) inputSmooth = Vector3::Lerp(inputSmooth, input, CurrentProfile().movementSmooth * dt);
  UpdateMoveDirection(nullptr);
  inputMagnitude = Clamp01(Vector3::ClampMagnitude(inputSmooth, 1).Magnitude());
  moveSpeed = platform::Mathf::Lerp(moveSpeed, ProfileSpeed(), CurrentProfile().movementSmooth * dt);
  MoveCharacter(moveDirection);
}

void qThirdPersonMotor::MoveCharacter(Vector3 direction) {
  // In these cases the velocity is left as it is, not zeroed.
  if (!_isGrounded || isJumping || isSliding || ragdolled || !_rigidbody || _rigidbody->IsKinematic()) return;
  direction = Vector3::ClampMagnitude(Horizontal(direction), 1);
  float speed = moveSpeed * speedMultiplier * ForceFactor(direction);
  // With no direction the speed is still moveSpeed, so a push can carry a standing character,
  // though never faster than that speed. The vertical part is kept for gravity and steps.
  Vector3 planar = Vector3::ClampMagnitude(direction * speed + ResistancePush(direction), speed);
  Vector3 velocity = _rigidbody->Velocity();
  _rigidbody->SetVelocity({planar.x, velocity.y, planar.z});
}

void qThirdPersonMotor::ControlRotationType() {
  if (lockRotation || customAction || ragdolled) return;
  const vMovementSpeed& profile = CurrentProfile();
  // Strafing faces where the camera looks, free movement where the character goes. Both need
  // input, so the camera can orbit a standing character without turning it.
  if ((isStrafing || profile.rotateWithCamera) && _hasReference) {
    if (inputSmooth.SqrMagnitude() > 0.01f) RotateToDirection(_cameraForward);
  } else if (input.SqrMagnitude() > 0.01f && Horizontal(moveDirection).SqrMagnitude() > 0.01f) {
    RotateToDirection(moveDirection);
  }
}

void qThirdPersonMotor::RotateToDirection(Vector3 direction) {
  Vector3 flat = Horizontal(direction);
  // A direction with no horizontal part gives no heading to look along.
  if (flat.SqrMagnitude() < 1e-6f) return;
  auto& t = GetTransform();
  Quaternion target = Quaternion::LookRotation(flat.Normalized());
  t.SetRotation(Quaternion::Slerp(t.Rotation(), target, CurrentProfile().rotationSpeed * Time::DeltaTime()));
}

void qThirdPersonMotor::UpdateMotor() {
  if (isDead() || ragdolled) return;
  // Ground comes first because each later stage reads the grounded flag, and the jump precedes air
  // control, which keeps the vertical speed it wrote.
  CheckGround();
  CheckSlopeLimit();
  ControlJumpBehaviour();
  AirControl();
  StepOffset();
}

void qThirdPersonMotor::StopCharacter() {
  // The eased input is cleared too, otherwise the character would drift on while it fades out.
  input = inputSmooth = moveDirection = Vector3::Zero();
  inputMagnitude = 0;
  isSprinting = false;
  if (_rigidbody && !_rigidbody->IsKinematic()) {
    Vector3 velocity = _rigidbody->Velocity();
    // The vertical speed stays, so a character stopped in the air goes on falling.
    _rigidbody->SetVelocity({0, velocity.y, 0});
  }
  if (animator && animator->Enabled()) {
    animator->SetFloat("InputHorizontal", 0);
    animator->SetFloat("InputVertical", 0);
    animator->SetFloat("InputMagnitude", 0);
  }
}

void qThirdPersonMotor::UpdateAnimator() {
  if (!animator || !animator->Enabled()) return;
  float dt = Time::DeltaTime();
  float smooth = CurrentProfile().animationSmooth;
  animator->SetBool("IsGrounded", _isGrounded);
  animator->SetBool("IsStrafing", isStrafing);
  animator->SetBool("IsSprinting", isSprinting);
  animator->SetFloat("GroundDistance", groundDistance);
  animator->SetFloat("VerticalVelocity", _rigidbody ? _rigidbody->Velocity().y : 0.0f);
  // These values are damped over the profile's animationSmooth, while the flags and distances
  // above are set at once. Sideways input is sent only when strafing, as free movement turns the
  // body instead.
  animator->SetFloat("InputHorizontal", isStrafing ? inputSmooth.x : 0.0f, smooth, dt);
  animator->SetFloat("InputVertical", inputSmooth.z, smooth, dt);
  // Sprinting stretches the range: full input reads as 1.5 instead of 1, so the animator can tell
  // the two apart.
  animator->SetFloat("InputMagnitude", inputMagnitude * (isSprinting ? 1.5f : 1.0f), smooth, dt);
}

}  // namespace Pelorn::qCharacterController
