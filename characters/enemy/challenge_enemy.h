#pragma once

#include <cstdint>

#include "characters/enemy/enemy_death_animation.h"
#include "characters/game_member/i_game_member.h"
#include "characters/kit/ai/fsm/q_fsm_behaviour_controller.h"
#include "characters/kit/ai/q_control_ai.h"
#include "platform/reactive/event.h"
#include "platform/reactive/reactive_command.h"

namespace Kordel::Script::Core::Enemy {

// An enemy over a kit AI that hunts one game member: it reports its hits, its health, its own
// death and its target's death, and plays its death effect.
class ChallengeEnemy : public platform::Behaviour {
 public:
  using IGameMember = GameMember::Interface::IGameMember;

  platform::Ref<Pelorn::qCharacterController::AI::qControlAI> _ai;
  platform::Ref<EnemyDeathAnimation> _enemyDeathAnimation;

  platform::reactive::Event<ChallengeEnemy*> OnDead;
  platform::reactive::Event<platform::Transform*, int> OnReceiveDamage;
  platform::reactive::Event<ChallengeEnemy*> OnTargetDead;
  platform::reactive::ReactiveCommand<float> OnHealthChanged;

  ~ChallengeEnemy() override;

  Pelorn::qCharacterController::AI::qControlAI* AI() const { return _ai.Get(); }
  IGameMember* CurrentTarget() const;

  void Initialize();
  void SetTarget(IGameMember* gameMember);
  void SetTarget(platform::Transform* target);
  void ResetTarget();
  void Destroy();

 private:
  void OnHit(const Pelorn::qCharacterController::qDamage& damage);
  void OnOwnDeath();
  void OnTargetDied(IGameMember* member);
  void UnhookAI();

  IGameMember* _currentTarget = nullptr;
  // The target's object, so a destroyed target reads as none.
  platform::Ref<platform::GameObject> _targetObject;
  platform::reactive::EventToken _targetDeadToken;
  platform::reactive::EventToken _damageToken;
  std::uint64_t _deadToken = 0;
  platform::Ref<Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviourController> _fsmBehaviourController;
};

// Points an enemy's AI at the player when the scene hands it over.
class EnemyTargetSetter : public platform::Behaviour {
 public:
  platform::Ref<Pelorn::qCharacterController::AI::qControlAI> _ai;
  void SetPlayer(platform::GameObject* player);
};

// Shows one of the enemy's part variants, picked at start.
class EnemyPartRandomizer : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::GameObject>> _parts;
  void Start() override;
};

}  // namespace Kordel::Script::Core::Enemy
