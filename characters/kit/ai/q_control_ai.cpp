/*
 * Turns destinations, targets and challenge points into agent movement, link jumps and attacks.
 * MoveTo remembers its destination even when the body cannot walk yet, and OnLanded issues it
 * again after a fall. Each Update refreshes the target, starts a jump when the agent stands on a
 * link, turns toward the aim, tests for arrival and feeds the animator. The arcs and falls belong
 * to qAIMotor; OnJumpEnded either completes the link or disables the agent for the fall, and
 * EnsureAgent enables it again.
 */
#include "characters/kit/ai/q_control_ai.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/time.h"

namespace Pelorn::qCharacterController::AI {

using platform::Time;
using platform::Vector3;
using platform::navigation::NavMeshAgent;

namespace {
// Height is ignored, so a point above or below the body can still count as reached: (0, 0, 0) to
// (3, 7, 4) gives 5.
float FlatDistance(Vector3 a, Vector3 b) {
  float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}
// Closer than this, a new destination is the one already walked to.
constexpr float kSameDestination = 0.05f;
}  // namespace

bool qAnimatorStateInfos::HasAnyTag(const std::vector<std::string>& tags) const {
  auto* animator = _animator.Get();
  if (!animator || !animator->Enabled()) return false;
  for (int layer = 0; layer < animator->LayerCount(); ++layer) {
    auto info = animator->GetCurrentAnimatorStateInfo(layer);
    if (!info.valid) continue;
    for (const auto& tag : tags)
      if (info.IsTag(tag)) return true;
  }
  return false;
}

// ---- Challenge points --------------------------------------------------------------------------

void qControlAI::SetChallengeDestination(Vector3 position) {
  // The list is dropped, so once the one-shot destination has been used there is no older point to
  // fall back to.
  _movePoints.clear();
  CurrentChallengePoint.Reset();
  _currentPointIndex = 0;
  _challengeDestination = position;
  NeedMoveToChallengePoint = true;
}

void qControlAI::SetMovePoints(const std::vector<platform::Ref<platform::GameObject>>* points) {
  _challengeDestination.reset();
  _currentPointIndex = 0;
  // The list is copied, so the caller's vector may change or go away afterwards.
  _movePoints = points ? *points : std::vector<platform::Ref<platform::GameObject>>{};
  CurrentChallengePoint = _movePoints.empty() ? platform::Ref<platform::GameObject>() : _movePoints.front();
}

bool qControlAI::SetNextChallengePoint() {
  if (_movePoints.empty()) return false;
  // With three points, two calls move on to index 1 and 2 and return true; the third clears the
  // list and returns false.
  if (_currentPointIndex + 1 < static_cast<int>(_movePoints.size())) {
    ++_currentPointIndex;
    CurrentChallengePoint = _movePoints[static_cast<std::size_t>(_currentPointIndex)];
    return true;
  }
  SetMovePoints(nullptr);
  return false;
}

void qControlAI::MoveToChallengePoint(qAIMovementSpeed speed) {
  // Paused (a locked bot) until it is set again.
  if (!NeedMoveToChallengePoint) return;
  if (_challengeDestination) {
    Vector3 destination = *_challengeDestination;
    // Used up before the move, so later calls do not order it again; MoveTo keeps its own copy and
    // the walk goes on.
    _challengeDestination.reset();
    MoveTo(destination, speed);
  } else if (auto* point = CurrentChallengePoint.Get()) {
    // The position is read on each call, so a point that moves is followed.
    MoveTo(point->GetTransform().Position(), speed);
  }
}

// ---- Navigation --------------------------------------------------------------------------------

void qControlAI::Awake() {
  qAIMotor::Awake();
  _navMeshAgent = platform::Ref<NavMeshAgent>(GetComponent<NavMeshAgent>());
  if (auto* agent = _navMeshAgent.Get()) {
    // The AI crosses links on its own arcs.
    agent->autoTraverseOffMeshLink = false;
    agent->updatePosition = true;
    // The agent stops inside the AI's arrival distance, so a point it walks to counts as reached.
    agent->stoppingDistance = std::min(agent->stoppingDistance, _stopingDistance * 0.5f);
  }
  _animatorStateInfos = qAnimatorStateInfos(animator);
  _ragdollToken = onActiveRagdoll.Add([this](const qDamage* damage) { OnRagdollActivated(damage); });
}

void qControlAI::Start() {
  _isGrounded = CheckGrounded();
  // An agent on the mesh holds the body up even where the ground ray finds nothing, so a fall
  // starts only when both are missing.
  if (!_isGrounded && !(_navMeshAgent && _navMeshAgent->Enabled() && _navMeshAgent->IsOnNavMesh())) BeginFalling();
}

// isJumping must not outlive the arc: while it is set, JumpTo refuses and MoveTo merely stores its
// destination.
void qControlAI::OnDisable() { StopJump(); }

void qControlAI::OnRagdollActivated(const qDamage*) {
  StopJump();
  // The capsule's own fall is over. Once the ragdoll ends, FixedUpdate sees no fall and makes the
  // body kinematic again.
  _isFalling = false;
  // The bodies move the character now; the agent would pull it back onto the mesh.
  if (auto* agent = _navMeshAgent.Get(); agent && agent->Enabled()) agent->SetEnabled(false);
}

bool qControlAI::EnsureAgent() {
  auto* agent = _navMeshAgent.Get();
  if (!agent) return false;
  if (!agent->Enabled()) agent->SetEnabled(true);
  return agent->IsOnNavMesh();
}

void qControlAI::MoveTo(Vector3 position, qAIMovementSpeed speed) {
  if (speed == qAIMovementSpeed::Idle) {
    Stop();
    return;
  }
  isStrafing = false;
  // Compared before _destination is overwritten below; afterwards the two would always match.
  bool same = _hasDestination && Vector3::Distance(position, _destination) < kSameDestination;
  _speed = speed;
  _destination = position;
  _hasDestination = true;
  if (isDead() || ragdolled || isJumping || _isFalling) return;  // taken up again after landing
  auto* agent = _navMeshAgent.Get();
  // Read before EnsureAgent, which may switch the agent on. An agent that was off gets its
  // destination set again even if the point is the same.
  bool wasEnabled = agent && agent->Enabled();
  if (!EnsureAgent()) {
    // No mesh and no ground means a fall. With ground underfoot the body stays put and the
    // destination is kept.
    if (agent && !CheckGrounded()) BeginFalling();
    return;
  }
  agent->speed = SpeedOf(speed);
  agent->updateRotation = true;
  agent->SetIsStopped(false);
  // A brain may repeat the same order every frame; the path in progress is kept while the new
  // speed has already been applied.
  if (same && wasEnabled && (agent->PathPending() || agent->HasPath())) return;
  agent->SetDestination(position);
  // Tested at once, so a caller asking in the same frame does not get the answer for the previous
  // destination.
  _isInDestination = FlatDistance(GetTransform().Position(), position) <= _stopingDistance;
}

void qControlAI::StrafeMoveTo(Vector3 destination, Vector3 lookDirection, qAIMovementSpeed speed) {
  MoveTo(destination, speed);
  // Must follow MoveTo, which clears this flag and sets the agent up for free movement. SpeedOf
  // then reads the strafe profile, so the speed is set a second time.
  isStrafing = true;
  if (auto* agent = _navMeshAgent.Get()) {
    agent->speed = SpeedOf(speed);
    // The body faces lookDirection rather than its path, so the agent must not turn it as well.
    agent->updateRotation = false;
  }
  TurnToward(lookDirection, strafeSpeed.rotationSpeed);
}

void qControlAI::Stop() {
  // A brain may stop the AI before this frame's own arrival test has run.
  if (_hasDestination && !isJumping && !_isFalling)
    _isInDestination = FlatDistance(GetTransform().Position(), _destination) <= _stopingDistance;
  // From here UpdateDestinationState leaves _isInDestination alone, so the answer taken above
  // stays until the next move.
  _hasDestination = false;
  _speed = qAIMovementSpeed::Idle;
  if (auto* agent = _navMeshAgent.Get(); agent && agent->Enabled()) {
    agent->ResetPath();
    // At once, not braking over the next metre.
    agent->SetVelocity(Vector3::Zero());
  }
}

void qControlAI::OnJumpEnded(bool missed) {
  auto* agent = _navMeshAgent.Get();
  if (!missed) {
    // A jump can also be ordered away from a link, and then there is nothing to complete.
    if (agent && agent->IsOnOffMeshLink()) agent->CompleteOffMeshLink();
    return;
  }
  // Off the link and off the mesh: the body falls, and walks on when it lands somewhere.
  if (agent && agent->Enabled()) agent->SetEnabled(false);
  qAIMotor::OnJumpEnded(missed);
}

void qControlAI::OnLanded() {
  if (!_hasDestination) return;
  Vector3 destination = _destination;
  // Makes MoveTo treat the stored destination as new, so a path is requested again from the
  // landing place.
  _hasDestination = false;
  MoveTo(destination, _speed);
}

void qControlAI::UpdateDestinationState() {
  if (!_hasDestination || isJumping || _isFalling) return;
  auto* agent = _navMeshAgent.Get();
  // While the path is being computed the earlier answer is kept.
  if (agent && agent->Enabled() && agent->PathPending()) return;
  _isInDestination = FlatDistance(GetTransform().Position(), _destination) <= _stopingDistance;
}

void qControlAI::Update() {
  if (isDead() || ragdolled) return;
  UpdateTarget();
  auto* agent = _navMeshAgent.Get();
  if (agent && agent->Enabled() && agent->IsOnOffMeshLink() && !isJumping && !_isFalling) {
    const auto& link = agent->CurrentOffMeshLinkData();
    // The agent's base offset is added to the link's end, so the arc finishes at the height where
    // the agent carries the body. If JumpTo refuses, the next frame tries again.
    JumpTo(link.endPos + Vector3{0, agent->baseOffset, 0});
  }
  if (_aimTarget && Time::GameTime() < _aimUntil)
    TurnToward(_aimTarget->Position() - GetTransform().Position(), CurrentProfile().rotationSpeed);
  UpdateDestinationState();
  UpdateAnimator();
}

void qControlAI::UpdateAnimator() {
  auto* anim = animator.Get();
  if (!anim || !anim->Enabled()) return;
  static const int kMagnitude = platform::animation::Animator::StringToHash("InputMagnitude");
  static const int kGrounded = platform::animation::Animator::StringToHash("IsGrounded");
  auto* agent = _navMeshAgent.Get();
  float speed = agent && agent->Enabled() ? agent->Velocity().Magnitude() : 0.0f;
  // The floor keeps a zero running speed from dividing by zero.
  float run = std::max(CurrentProfile().runningSpeed, 0.01f);
  // Scaled so that running is 1: with the strafe speeds of 2, 3 and 4, walking gives about 0.67
  // and sprinting about 1.33.
  if (anim->HasParameter(kMagnitude)) anim->SetFloat(kMagnitude, speed / run);
  if (anim->HasParameter(kGrounded)) anim->SetBool(kGrounded, _isGrounded);
}

// ---- Targets and combat ------------------------------------------------------------------------

void qControlAI::UpdateTarget() {
  // The last position outlives the target. When the transform is gone the fixed mark is dropped
  // too, so another target can be taken.
  if (auto* target = _currentTarget.transform.Get()) _lastTargetPosition = target->Position();
  else _currentTarget.isFixedTarget = false;
}

void qControlAI::SetCurrentTarget(platform::Transform* target) {
  // The fixed mark is left as it was; the overload below sets it.
  _currentTarget.transform.Reset(target);
  if (target) _lastTargetPosition = target->Position();
}

void qControlAI::SetCurrentTarget(platform::Transform* target, bool fixed) {
  SetCurrentTarget(target);
  _currentTarget.isFixedTarget = fixed && target;
}

// _lastTargetPosition is kept, so callers can still ask where the target was.
void qControlAI::RemoveCurrentTarget() {
  _currentTarget = {};
  _aimTarget.Reset();
}

float qControlAI::targetDistance() const {
  auto* target = _currentTarget.transform.Get();
  // Infinity makes range tests such as the one in canAttack fail without a separate null check.
  if (!target) return platform::Mathf::Infinity;
  return Vector3::Distance(GetTransform().Position(), target->Position());
}

bool qControlAI::canAttack() const {
  return _currentTarget && !isDead() && !ragdolled && !isJumping && targetDistance() <= _attackDistance &&
         Time::GameTime() >= _nextAttackTime;
}

void qControlAI::AimToTarget(float seconds, platform::Transform* target) {
  // The transform is chosen now, so a later change of target does not redirect the aim. With
  // neither target present, Update does not turn the body.
  _aimTarget.Reset(target ? target : _currentTarget.transform.Get());
  _aimUntil = Time::GameTime() + seconds;
}

void qControlAI::Attack(bool strongAttack, int /*attackId*/, bool forceCanAttack) {
  if (!forceCanAttack && !canAttack()) return;
  ++_attackCount;
  // Forced attacks start the cooldown too. An attack at 10 s with a cooldown of 1 makes canAttack
  // false until 11 s.
  _nextAttackTime = Time::GameTime() + attackCooldown;
  if (auto* anim = animator.Get(); anim && anim->Enabled()) {
    int trigger = platform::animation::Animator::StringToHash(strongAttack ? "StrongAttack" : "WeakAttack");
    if (anim->HasParameter(trigger)) anim->SetTrigger(trigger);
  }
}

}  // namespace Pelorn::qCharacterController::AI
