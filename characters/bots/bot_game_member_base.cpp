/*
 * Turns the operations of a game member into settings and calls on the bot's navigation AI,
 * ragdoll, dance and ability holder. Initialization has to come first: it finds the agent and the
 * body and hooks the AI's death, which is passed on as the member's own. NeedMoveToChallengePoint
 * is the switch for point following, shared by SetChallengePoints, LockInput and, through it,
 * Teleport. An absent AI, agent or ragdoll is skipped, not treated as an error.
 */
#include "characters/bots/bot_game_member_base.h"

#include "characters/kit/q_ragdoll.h"
#include "foundation/utility/nav_mesh_extensions.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::GameMember {

using Pelorn::qCharacterController::AI::qAIMovementSpeed;
using platform::Vector3;

BotGameMemberBase::~BotGameMemberBase() = default;

void BotGameMemberBase::Initialization() {
  _navMeshAgent = platform::Ref<platform::navigation::NavMeshAgent>(GetComponent<platform::navigation::NavMeshAgent>());
  _rigidbody = platform::Ref<platform::physics::Rigidbody>(GetComponent<platform::physics::Rigidbody>());
  BaseGameMember::Initialization();
  if (auto* dance = _danceAnimation.Get()) dance->SetAnimator();

  if (auto* ai = AIController()) {
    // A repeated Initialization keeps the first listener; a second one would report each death
    // twice.
    if (!_deadHook) _deadHook = ai->onDead.AddListener([this](platform::GameObject* dead) { OnAIDead(dead); });
    ai->JumpSpeedPerMeter = 0.85f;
    // The upper bound is exclusive, so the chance lies between 15 and 34.
    ai->ChanceToFall = platform::Random::Range(15, 35);
    ai->JumpFall = true;
  }
  // No emote chosen: the bot dances a random one.
  SetDanceAnimation("");
}

void BotGameMemberBase::OnAIDead(platform::GameObject*) {
  // Effects are cleared first, so death listeners see a member with nothing running.
  _abilities.OnDead();
  SendOnDead();
}

void BotGameMemberBase::SetChallengePoints(const std::vector<platform::Ref<platform::GameObject>>& points) {
  auto* ai = AIController();
  if (!ai) return;
  if (points.empty()) {
    ai->NeedMoveToChallengePoint = false;
    ai->SetMovePoints(nullptr);
    ai->Stop();
    return;
  }
  ai->SetMovePoints(points);
  ai->NeedMoveToChallengePoint = true;
}

void BotGameMemberBase::MoveToPoint(Vector3 worldPosition) {
  if (auto* agent = _navMeshAgent.Get(); agent && agent->Enabled()) {
    agent->ResetPath();
    agent->SetEnabled(false);
  }
  if (auto* ai = AIController()) {
    ai->SetChallengeDestination(worldPosition);
    ai->MoveToChallengePoint(qAIMovementSpeed::Running);
  }
}

bool BotGameMemberBase::HasReachedDestination() {
  // The AI's answer wins; the agent is asked only without an AI, and with neither the result is
  // false.
  if (auto* ai = AIController()) return ai->isInDestination();
  auto* agent = _navMeshAgent.Get();
  return agent && Extensions::NavMeshAgentExtensions::HasArrived(*agent);
}

void BotGameMemberBase::SetFSM(Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour* ai) {
  if (auto* controller = _fsmController.Get()) controller->ChangeBehaviour(ai);
}

void BotGameMemberBase::LockInput(bool isLock) {
  auto* ai = AIController();
  if (!ai) return;
  if (isLock) ai->StopJump();
  // Unlocking turns point following on even if it was off before the lock.
  ai->NeedMoveToChallengePoint = !isLock;
}

void BotGameMemberBase::Teleport(platform::Transform& point, bool resetCamera) {
  LockInput(true);
  if (auto* ai = AIController()) ai->Stop();
  auto* ragdoll = _ragdoll.Get();
  bool ragdolled = ragdoll && ragdoll->isActive();
  // Switched off before the move, and back on by the routine at the end of the frame.
  if (ragdolled) ragdoll->SetEnabled(false);
  BaseGameMember::Teleport(point, resetCamera);
  // Copied because the routine runs later, when the point may have moved or gone.
  _teleportPosition = point.Position();
  _teleportRotation = point.Rotation();
  LockInput(false);
  if (auto* agent = _navMeshAgent.Get()) agent->SetEnabled(false);
  if (ragdolled) StartRoutine(RestoreRagdollAtEndOfFrame());
}

platform::Routine BotGameMemberBase::RestoreRagdollAtEndOfFrame() {
  co_await platform::EndOfFrame{};
  auto* ragdoll = _ragdoll.Get();
  if (!ragdoll) co_return;
  ragdoll->SetRagdollStabilizeTime(0);
  ragdoll->RestoreRagdoll();
  // The restore stands the body where the bones lay; the bot belongs on the point.
  GetTransform().SetPositionAndRotation(_teleportPosition, _teleportRotation);
  ragdoll->SetEnabled(true);
}

void BotGameMemberBase::SetCharacteristics(CharacterGameCharacteristics characteristics) {
  auto* ai = AIController();
  if (!ai) return;
  for (auto* profile : {&ai->strafeSpeed, &ai->freeSpeed}) {
    // Crouch speed is set here alone; SetSpeed and ResetSpeed leave it as it is.
    profile->walkSpeed = profile->runningSpeed = profile->sprintSpeed = profile->crouchSpeed = characteristics.Speed();
    profile->rotationSpeed = characteristics.RotationSpeed();
  }
}

void BotGameMemberBase::SetSpeed(float speed) {
  auto* ai = AIController();
  if (!ai) return;
  // Multiplies the current running speed, so calls compound: from 4, a factor of 1.5 gives 6 and a
  // second one gives 9. Strafe speeds take the same value, whatever they were.
  float value = ai->freeSpeed.runningSpeed * speed;
  for (auto* profile : {&ai->strafeSpeed, &ai->freeSpeed})
    profile->walkSpeed = profile->runningSpeed = profile->sprintSpeed = value;
}

void BotGameMemberBase::ResetSpeed() {
  auto* ai = AIController();
  if (!ai) return;
  // The template's speed, not the last characteristics: kept as the game has it.
  for (auto* profile : {&ai->strafeSpeed, &ai->freeSpeed})
    profile->walkSpeed = profile->runningSpeed = profile->sprintSpeed = _characteristic.Speed();
}

void BotGameMemberBase::AddHealth(int value) {
  if (auto* ai = AIController()) ai->AddHealth(value);
}

void BotGameMemberBase::EnableRagdoll(bool isEnable) {
  if (auto* ai = AIController()) {
    // Sets the two protection flags and starts no ragdoll; ActivateRagdoll does that.
    ai->isImmortal = isEnable;
    ai->RagdollShield = isEnable;
  }
}

void BotGameMemberBase::ActivateRagdoll(float ragdolledTime) {
  if (auto* ragdoll = _ragdoll.Get()) {
    ragdoll->SetRagdollStabilizeTime(ragdolledTime);
    ragdoll->ActivateRagdoll();
  }
}

void BotGameMemberBase::StartDance(float time) {
  if (auto* body = _rigidbody.Get(); body && !body->IsKinematic()) body->SetVelocity(Vector3::Zero());
  if (auto* ai = AIController()) ai->Stop();
  if (auto* dance = _danceAnimation.Get()) dance->PlayAnimation(time);
}

void BotGameMemberBase::SetAbility(std::shared_ptr<Abilities::ICharacterAbility> ability) {
  _abilities.SetAbility(std::move(ability));
}

void BotGameMemberBase::ClearAbility() { _abilities.ClearEffects(); }

void BotGameMemberBase::Disposed() {
  if (auto* ai = AIController(); ai && _deadHook) ai->onDead.RemoveListener(_deadHook);
  // Zero means no listener, so a later Initialization can hook the death again.
  _deadHook = 0;
  ClearAbility();
}

}  // namespace Kordel::Script::Core::GameMember
