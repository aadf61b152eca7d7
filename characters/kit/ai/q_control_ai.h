#pragma once

#include <optional>
#include <string>
#include <vector>

#include "characters/kit/ai/q_ai_motor.h"
#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace Pelorn::qCharacterController::AI {

// The animator's current states, one per layer, as the AI's nodes ask about them.
class qAnimatorStateInfos {
 public:
  explicit qAnimatorStateInfos(platform::Ref<platform::animation::Animator> animator = {})
      : _animator(std::move(animator)) {}
  // True when the current state of any layer carries any of the tags.
  bool HasAnyTag(const std::vector<std::string>& tags) const;

 private:
  platform::Ref<platform::animation::Animator> _animator;
};

// What the AI hunts: a transform, fixed while a caller holds it.
struct qAITarget {
  platform::Ref<platform::Transform> transform;
  bool isFixedTarget = false;
  explicit operator bool() const { return static_cast<bool>(transform); }
};

// The navigation AI as the game's brain nodes see it.
class qIControlAI {
 public:
  virtual ~qIControlAI() = default;
  virtual platform::Transform& transform() = 0;
  virtual bool isDead() const = 0;
  virtual float stopingDistance() const = 0;
  virtual float targetDistance() const = 0;
  virtual platform::Vector3 lastTargetPosition() const = 0;
  virtual const qAITarget& currentTarget() const = 0;
  virtual const qAnimatorStateInfos& animatorStateInfos() const = 0;
  virtual bool isInDestination() const = 0;
  virtual void MoveTo(platform::Vector3 position, qAIMovementSpeed speed) = 0;
  virtual void StrafeMoveTo(platform::Vector3 destination, platform::Vector3 lookDirection, qAIMovementSpeed speed) = 0;
  virtual void Stop() = 0;
};

// Its combat side.
class qIControlAICombat {
 public:
  virtual ~qIControlAICombat() = default;
  virtual float attackDistance() const = 0;
  virtual float combatRange() const = 0;
  virtual float minDistanceOfTheTarget() const = 0;
  virtual bool strafeCombatMovement() const = 0;
  virtual bool canAttack() const = 0;
  // Turns toward the target (or `target` when given) for that many seconds.
  virtual void AimToTarget(float seconds, platform::Transform* target) = 0;
  // An attack: -1 for any attack id; forceCanAttack skips the readiness test.
  virtual void Attack(bool strongAttack, int attackId, bool forceCanAttack) = 0;
};

// The navigation AI: walks its agent to destinations, jumps the navmesh's jump links on its
// own arcs, keeps a target, and follows the game's challenge points (a list walked in order,
// or a one-shot destination that overrides it).
class qControlAI : public qAIMotor, public qIControlAI, public qIControlAICombat {
 public:
  float _stopingDistance = 1;
  float _attackDistance = 1.5f;
  float _combatRange = 8;
  float _minDistanceOfTheTarget = 1;
  bool _strafeCombatMovement = false;
  float attackCooldown = 1;

  // ---- Challenge points -------------------------------------------------------------------
  bool NeedMoveToChallengePoint = false;
  platform::Ref<platform::GameObject> CurrentChallengePoint;

  void SetChallengeDestination(platform::Vector3 position);
  // A null or empty list leaves no current point; NeedMoveToChallengePoint is left alone.
  void SetMovePoints(const std::vector<platform::Ref<platform::GameObject>>* points);
  void SetMovePoints(const std::vector<platform::Ref<platform::GameObject>>& points) { SetMovePoints(&points); }
  // On to the next point; after the last one the points are cleared and it answers false.
  bool SetNextChallengePoint();
  // To the one-shot destination (once), else to the current point, else nothing.
  void MoveToChallengePoint(qAIMovementSpeed speed);
  int CurrentPointIndex() const { return _currentPointIndex; }
  const std::optional<platform::Vector3>& ChallengeDestination() const { return _challengeDestination; }

  // ---- Navigation -------------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  platform::Transform& transform() override { return GetTransform(); }
  bool isDead() const override { return qCharacter::isDead(); }
  float stopingDistance() const override { return _stopingDistance; }
  bool isInDestination() const override { return _isInDestination; }
  void MoveTo(platform::Vector3 position, qAIMovementSpeed speed) override;
  void StrafeMoveTo(platform::Vector3 destination, platform::Vector3 lookDirection, qAIMovementSpeed speed) override;
  void Stop() override;
  platform::navigation::NavMeshAgent* navMeshAgent() const { return _navMeshAgent.Get(); }
  bool HasDestination() const { return _hasDestination; }
  platform::Vector3 Destination() const { return _destination; }

  // ---- Targets ----------------------------------------------------------------------------
  void SetCurrentTarget(platform::Transform* target);
  void SetCurrentTarget(platform::Transform* target, bool fixed);
  void RemoveCurrentTarget();
  void SetFixedTarget(bool fixed) { _currentTarget.isFixedTarget = fixed; }
  const qAITarget& currentTarget() const override { return _currentTarget; }
  float targetDistance() const override;
  platform::Vector3 lastTargetPosition() const override { return _lastTargetPosition; }
  const qAnimatorStateInfos& animatorStateInfos() const override { return _animatorStateInfos; }

  // ---- Combat -----------------------------------------------------------------------------
  float attackDistance() const override { return _attackDistance; }
  float combatRange() const override { return _combatRange; }
  float minDistanceOfTheTarget() const override { return _minDistanceOfTheTarget; }
  bool strafeCombatMovement() const override { return _strafeCombatMovement; }
  bool canAttack() const override;
  void AimToTarget(float seconds, platform::Transform* target) override;
  void Attack(bool strongAttack, int attackId, bool forceCanAttack) override;
  int AttackCount() const { return _attackCount; }

 protected:
  void OnJumpEnded(bool missed) override;
  void OnLanded() override;
  // Puts the agent back on the mesh where the body stands; false when there is none.
  bool EnsureAgent();
  void OnRagdollActivated(const qDamage* damage);

  platform::Ref<platform::navigation::NavMeshAgent> _navMeshAgent;

 private:
  void UpdateDestinationState();
  void UpdateTarget();
  void UpdateAnimator();

  std::vector<platform::Ref<platform::GameObject>> _movePoints;
  int _currentPointIndex = 0;
  std::optional<platform::Vector3> _challengeDestination;

  bool _hasDestination = false;
  platform::Vector3 _destination{};
  qAIMovementSpeed _speed = qAIMovementSpeed::Idle;
  bool _isInDestination = false;
  qAITarget _currentTarget;
  platform::Vector3 _lastTargetPosition{};
  qAnimatorStateInfos _animatorStateInfos;
  platform::Ref<platform::Transform> _aimTarget;
  double _aimUntil = -1;
  double _nextAttackTime = 0;
  int _attackCount = 0;
  platform::reactive::EventToken _ragdollToken;
};

}  // namespace Pelorn::qCharacterController::AI
