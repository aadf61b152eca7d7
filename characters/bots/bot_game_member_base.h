#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "characters/abilities/ability_holder.h"
#include "characters/abilities/i_character_ability.h"
#include "characters/game_member/base_game_member.h"
#include "characters/kit/ai/fsm/q_fsm_behaviour_controller.h"
#include "characters/kit/ai/q_control_ai.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/rigidbody.h"

namespace Kordel::Script::Core::GameMember {

// A bot: a game member over the kit's navigation AI and its brain. The bot managers steer it
// only through the member's operations: a brain, challenge points or one destination, a
// teleport after a fall, and the arrival test.
class BotGameMemberBase : public Base::BaseGameMember {
 public:
  using qControlAI = Pelorn::qCharacterController::AI::qControlAI;
  using qFSMBehaviourController = Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviourController;

  platform::Ref<qFSMBehaviourController> _fsmController;
  // The template's own record; only ResetSpeed reads it.
  CharacterGameCharacteristics _characteristic;

  virtual qControlAI* AIController() const = 0;

  void Initialization() override;
  void Teleport(platform::Transform& point, bool resetCamera) override;
  void MoveToPoint(platform::Vector3 worldPosition) override;
  bool HasReachedDestination() override;
  void SetChallengePoints(const std::vector<platform::Ref<platform::GameObject>>& points) override;
  void SetFSM(Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour* ai) override;
  void StartDance(float time) override;
  void SetCharacteristics(CharacterGameCharacteristics characteristics) override;
  void LockInput(bool isLock) override;
  void AddHealth(int value) override;
  void SetSpeed(float speed) override;
  void ResetSpeed() override;
  void EnableRagdoll(bool isEnable) override;
  void ActivateRagdoll(float ragdolledTime) override;
  // Applied at once and forgotten: a bot keeps no ability and reports nothing.
  void SetAbility(std::shared_ptr<Abilities::ICharacterAbility> ability) override;
  // Clears every running effect.
  void ClearAbility() override;
  std::size_t RunningEffectCount() const { return _abilities.RunningEffectCount(); }

  ~BotGameMemberBase() override;

  platform::navigation::NavMeshAgent* NavMeshAgent() const { return _navMeshAgent.Get(); }

 protected:
  void Disposed() override;

 private:
  void OnAIDead(platform::GameObject* dead);
  platform::Routine RestoreRagdollAtEndOfFrame();

  platform::Ref<platform::navigation::NavMeshAgent> _navMeshAgent;
  platform::Ref<platform::physics::Rigidbody> _rigidbody;
  std::uint64_t _deadHook = 0;
  // One running effect per effect class; a bot applies an ability and forgets it.
  Abilities::AbilityHolder _abilities{false};
  // Where the last teleport put the bot: the ragdoll's restore puts it back there.
  platform::Vector3 _teleportPosition{};
  platform::Quaternion _teleportRotation = platform::Quaternion::Identity();
};

}  // namespace Kordel::Script::Core::GameMember
