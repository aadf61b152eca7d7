/*
 * Links an enemy's AI to the member it hunts and to outside listeners. Initialize subscribes to
 * the AI's damage and death events, and SetTarget subscribes to the target's death. When either
 * side dies, the target is released before the matching event is raised. Two small helpers hand an
 * AI its player and show one random body part.
 */
#include "characters/enemy/challenge_enemy.h"

#include "platform/core/log.h"
#include "platform/core/random.h"

namespace Kordel::Script::Core::Enemy {

using Pelorn::qCharacterController::qDamage;

ChallengeEnemy::~ChallengeEnemy() {
  // The target is a raw pointer, so the reference to its scene object is checked before touching
  // it.
  if (_currentTarget && _targetObject) _currentTarget->OnDead().Remove(_targetDeadToken);
  UnhookAI();
}

ChallengeEnemy::IGameMember* ChallengeEnemy::CurrentTarget() const { return _targetObject ? _currentTarget : nullptr; }

void ChallengeEnemy::Initialize() {
  auto* ai = _ai.Get();
  if (!ai) return;
  // Dropping the old hooks first lets Initialize run again without handling each hit twice.
  UnhookAI();
  _damageToken = ai->onReceiveDamage.Add([this](const qDamage& damage) { OnHit(damage); });
  _deadToken = ai->onDead.AddListener([this](platform::GameObject*) { OnOwnDeath(); });
  _fsmBehaviourController.Reset(ai->GetComponent<Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviourController>());
}

void ChallengeEnemy::UnhookAI() {
  if (auto* ai = _ai.Get()) {
    ai->onReceiveDamage.Remove(_damageToken);
    if (_deadToken) ai->onDead.RemoveListener(_deadToken);
  }
  _damageToken = {};
  _deadToken = 0;
}

void ChallengeEnemy::SetTarget(IGameMember* gameMember) {
  // Runs even for a null member, which makes SetTarget(nullptr) a plain release.
  ResetTarget();
  if (!gameMember) return;
  _currentTarget = gameMember;
  _targetObject.Reset(gameMember->SceneObject());
  _targetDeadToken = gameMember->OnDead().Add([this](IGameMember* member) { OnTargetDied(member); });
  if (auto* ai = _ai.Get()) ai->SetCurrentTarget(gameMember->Transform(), true);
}

// Steers the AI only: no death is watched, and CurrentTarget does not change.
void ChallengeEnemy::SetTarget(platform::Transform* target) {
  if (auto* ai = _ai.Get()) ai->SetCurrentTarget(target, true);
}

void ChallengeEnemy::ResetTarget() {
  if (!_currentTarget) return;
  // Must come before the references are cleared, as both are needed to unsubscribe.
  if (_targetObject) _currentTarget->OnDead().Remove(_targetDeadToken);
  _targetDeadToken = {};
  _currentTarget = nullptr;
  _targetObject.Reset();
  if (auto* ai = _ai.Get()) {
    ai->SetFixedTarget(false);
    ai->RemoveCurrentTarget();
  }
}

void ChallengeEnemy::OnHit(const qDamage& damage) {
  auto* ai = _ai.Get();
  OnHealthChanged.Execute(ai ? ai->currentHealth() : 0.0f);
  OnReceiveDamage.Invoke(damage.sender.Get(), damage.damageValue);
}

void ChallengeEnemy::OnTargetDied(IGameMember* member) {
  if (member != _currentTarget) return;
  // Released before the event, so a new target set by a listener is not wiped afterwards.
  ResetTarget();
  if (auto* fsm = _fsmBehaviourController.Get()) fsm->ResetFSM();
  OnTargetDead.Invoke(this);
}

void ChallengeEnemy::OnOwnDeath() {
  ResetTarget();
  // Later hits and death events from the AI no longer reach this enemy, so OnDead is raised once
  // per Initialize.
  UnhookAI();
  if (auto* death = _enemyDeathAnimation.Get()) death->Play();
  OnDead.Invoke(this);
}

// Removes the enemy without raising OnDead, so listeners do not take it for a kill.
void ChallengeEnemy::Destroy() {
  ResetTarget();
  UnhookAI();
  if (auto* death = _enemyDeathAnimation.Get()) death->Dispose();
  platform::Object::Destroy(GetGameObject());
}

void EnemyTargetSetter::SetPlayer(platform::GameObject* player) {
  if (auto* ai = _ai.Get()) ai->SetCurrentTarget(player ? &player->GetTransform() : nullptr);
}

void EnemyPartRandomizer::Start() {
  if (_parts.empty()) {
    // Nothing to pick from: a template without variants keeps what it shows.
    platform::Log::Warning("[EnemyPartRandomizer] " + GetGameObject().Name() + " has no parts to pick from");
    return;
  }
  int picked = platform::Random::Range(0, static_cast<int>(_parts.size()));
  // Parts not picked are switched off explicitly, whatever the template had on. With three parts
  // and a pick of 1, parts 0 and 2 go off.
  for (std::size_t i = 0; i < _parts.size(); ++i)
    if (auto* part = _parts[i].Get()) part->SetActive(static_cast<int>(i) == picked);
}

}  // namespace Kordel::Script::Core::Enemy
