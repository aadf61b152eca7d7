/*
 * Moves an AI character's capsule body in two modes: kinematic while navigation or a jump arc
 * places it, dynamic while it falls after a missed jump. JumpTo starts a routine that steps an arc
 * frame by frame and ends in OnJumpEnded, which calls BeginFalling on a miss. FixedUpdate then
 * adds gravity until CheckGrounded finds ground, makes the body kinematic again and calls
 * OnLanded. These steps share isJumping, _isGrounded and _isFalling, which decide what may act
 * next.
 */
#include "characters/kit/ai/q_ai_motor.h"

#include <algorithm>

#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_world.h"

namespace Pelorn::qCharacterController::AI {

using platform::Quaternion;
using platform::Time;
using platform::Vector3;
namespace physics = platform::physics;

qAIMotor::qAIMotor() {
  strafeSpeed.walkSpeed = 2;
  strafeSpeed.runningSpeed = 3;
  strafeSpeed.sprintSpeed = 4;
}

void qAIMotor::Awake() {
  qCharacter::Awake();
  _rigidbody = platform::Ref<physics::Rigidbody>(GetComponent<physics::Rigidbody>());
  // Physics must not tip the capsule over; turning is done by TurnToward, which writes the
  // transform.
  if (_rigidbody) _rigidbody->SetConstraints(physics::RigidbodyConstraints::FreezeRotation);
  SetBodyDriven(true);
}

void qAIMotor::SetBodyDriven(bool driven) {
  auto* body = _rigidbody.Get();
  if (!body) return;
  if (driven) {
    // Cleared while the body is still dynamic, so the speed of a fall does not carry into the
    // kinematic state.
    if (!body->IsKinematic()) body->SetVelocity(Vector3::Zero());
    body->SetIsKinematic(true);
  } else {
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
  }
}

float qAIMotor::SpeedOf(qAIMovementSpeed speed) const {
  const vMovementSpeed& profile = CurrentProfile();
  switch (speed) {
    case qAIMovementSpeed::Idle: return 0;
    case qAIMovementSpeed::Walking: return profile.walkSpeed;
    case qAIMovementSpeed::Running: return profile.runningSpeed;
    case qAIMovementSpeed::Sprinting: return profile.sprintSpeed;
  }
  return 0;
}

bool qAIMotor::CheckGrounded() {
  auto* body = _rigidbody.Get();
  // With no body in the physics world there is nothing to cast against, so it counts as standing
  // and callers start no fall.
  if (!body || !body->InWorld()) return true;
  Vector3 feet = GetTransform().Position();
  physics::RaycastHit hit;
  // From knee height, so a ray never starts under the floor it stands on.
  bool hitGround = physics::PhysicsWorld::Get().Raycast(feet + Vector3::Up() * 0.5f, Vector3::Down(),
                                                        0.5f + groundMinDistance, groundLayer,
                                                        physics::QueryTriggerInteraction::Ignore, &hit, body);
  return hitGround;
}

void qAIMotor::FixedUpdate() {
  if (ragdolled || isDead()) return;
  if (!_isFalling) {
    // The ragdoll's get-up gives the body back to physics; the navigation drives it here.
    if (_rigidbody && !_rigidbody->IsKinematic()) SetBodyDriven(true);
    return;
  }
  auto* body = _rigidbody.Get();
  if (!body) return;
  Vector3 velocity = body->Velocity();
  // A body still moving up is not tested, so ground close below cannot end a fall early. The ray
  // reaches groundMinDistance, 0.1 by default, below the feet.
  _isGrounded = velocity.y <= 0.01f && CheckGrounded();
  if (_isGrounded) {
    // The flag is cleared and the body made kinematic before OnLanded runs, because an override
    // may call MoveTo, which merely stores its destination while _isFalling is set.
    _isFalling = false;
    SetBodyDriven(true);
    OnLanded();
    return;
  }
  // Comes on top of the normal gravity that SetBodyDriven(false) turned on. At -10, a step of 0.02
  // s adds 0.2 of downward speed.
  velocity.y += extraGravity * Time::DeltaTime();
  // Both values are negative, so max is the cap: -16 becomes -15.
  velocity.y = std::max(velocity.y, limitFallVelocity);
  body->SetVelocity(velocity);
}

void qAIMotor::BeginFalling() {
  _isFalling = true;
  _isGrounded = false;
  SetBodyDriven(false);
}

// ---- Jumps -------------------------------------------------------------------------------------

Vector3 qAIMotor::ArcPoint(Vector3 start, Vector3 end, float height, float t) {
  // The bulge peaks at t = 0.5 with 8 * h * 0.25 = 2h, so a single jump, which passes 1.5 times
  // jumpHeight, rises 3 above the line when jumpHeight is 1.
  return Vector3::Lerp(start, end, t) + Vector3::Up() * (8 * height * t * (1 - t));
}

bool qAIMotor::JumpTo(Vector3 target) {
  // A ragdoll that ended a fall leaves the flag as the fall set it; the body may stand again.
  if (!_isGrounded && !_isFalling && !isJumping && !ragdolled) _isGrounded = CheckGrounded();
  if (!_isGrounded || _isFalling || lockMovement || customAction || isJumping || ragdolled) return false;
  if (animator && animator->Enabled()) animator->CrossFadeFixed("JumpMove", 0.1f);
  _jumpRoutine.Stop();
  _jumpRoutine = StartRoutine(JumpRoutine(target, isDoubleJumping));
  return true;
}

// OnJumpEnded is not called here, and _isGrounded stays false as the routine left it; JumpTo tests
// the ground again before the next jump.
void qAIMotor::StopJump() {
  _jumpRoutine.Stop();
  isJumping = false;
}

qAIMotor::ArcState qAIMotor::BeginArc(Vector3 target, float height) {
  ArcState arc;
  arc.start = GetTransform().Position();
  arc.end = target;
  arc.height = height;
  if (JumpFall && !_noMissJump && platform::Random::Range(0, 100) <= ChanceToFall) {
    float shortBy = platform::Random::Range(0.2f, 0.5f);
    // Shortens the whole vector, height included: with shortBy 0.3, a target 10 away gives an arc
    // that ends 7 away.
    arc.end = target - (target - arc.start) * shortBy;
    arc.missed = true;
  }
  return arc;
}

bool qAIMotor::StepArc(ArcState& arc) {
  float dt = Time::DeltaTime();
  // The time does not depend on the arc's length. The floor of 0.01 keeps a zero setting from
  // dividing by zero.
  float duration = std::max(JumpSpeedPerMeter, 0.01f);
  arc.t = std::min(arc.t + dt / duration, 1.0f);
  GetTransform().SetPosition(ArcPoint(arc.start, arc.end, arc.height, arc.t));
  TurnToward(arc.end - arc.start, freeSpeed.rotationSpeed);
  return arc.t >= 1;
}

void qAIMotor::TurnToward(Vector3 direction, float speed) {
  Vector3 flat{direction.x, 0, direction.z};
  // A direction that is nearly vertical has no heading, so the present rotation is kept.
  if (flat.SqrMagnitude() < 1e-6f) return;
  auto& t = GetTransform();
  t.SetRotation(Quaternion::Slerp(t.Rotation(), Quaternion::LookRotation(flat.Normalized()),
                                  std::min(speed * Time::DeltaTime(), 1.0f)));
}

platform::Routine qAIMotor::JumpRoutine(Vector3 target, bool twoArcs) {
  if (animator && animator->Enabled()) animator->CrossFadeFixed("JumpMove", 0.1f);
  isJumping = true;
  _isGrounded = false;
  ArcState arc;
  if (twoArcs) {
    Vector3 from = GetTransform().Position();
    // Halfway across but already at the target's height: from (0, 0, 0) to (10, 2, 0) the first
    // arc ends at (5, 2, 0).
    Vector3 middle{(from.x + target.x) * 0.5f, target.y, (from.z + target.z) * 0.5f};
    arc = BeginArc(middle, jumpHeight * 2);
    while (!StepArc(arc)) co_await platform::NextFrame{};
    // Each arc draws its own miss, so a first arc that falls short skips the second and goes
    // straight to the fall.
    if (!arc.missed) {
      if (animator && animator->Enabled()) animator->CrossFadeFixed("DoubleJump", 0.1f);
      arc = BeginArc(target, jumpHeight * 2);
      while (!StepArc(arc)) co_await platform::NextFrame{};
    }
  } else {
    arc = BeginArc(target, jumpHeight * 1.5f);
    while (!StepArc(arc)) co_await platform::NextFrame{};
  }
  // The flags are settled before the hook runs, so an override sees the jump as over.
  isJumping = false;
  _isGrounded = !arc.missed;
  OnJumpEnded(arc.missed);
}

void qAIMotor::OnJumpEnded(bool missed) {
  if (missed) BeginFalling();
}

}  // namespace Pelorn::qCharacterController::AI
