#pragma once

#include <memory>
#include <vector>

#include "characters/characteristics/character_game_characteristics.h"
#include "platform/core/math.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/reactive/event.h"

// Types of the features built on the members; members only pass them on.
namespace Kordel::Script::UI {
class ICharacterAbilityView;
}
namespace Kordel::Script::Core::Carry {
class LightCarryManager;
}
namespace Kordel::Script::Core::Throw {
class ThrowComponentBase;
}
namespace Kordel::Script::Core::Abilities {
class ICharacterAbility;
}
namespace Pelorn::qCharacterController {
class qRagdoll;
}
namespace Pelorn::qCharacterController::AI::FSMBehaviour {
class qFSMBehaviour;
}

namespace Kordel::Script::Core::GameMember::Interface {

// A character taking part in a level: the player on foot, a bot, or the player's car. Triggers,
// pickups, enemies, rides and mini-games talk to characters only through it.
class IGameMember {
 public:
  virtual ~IGameMember() = default;

  virtual bool IsPlayer() const = 0;
  virtual platform::Transform* Transform() = 0;
  virtual UI::ICharacterAbilityView* AbilityView() const = 0;
  virtual Carry::LightCarryManager* CarryManager() const = 0;
  virtual Throw::ThrowComponentBase* ThrowStates() const = 0;
  virtual platform::GameObject* SceneObject() const = 0;
  // Raised with the dying member.
  virtual platform::reactive::Event<IGameMember*>& OnDead() = 0;
  virtual Pelorn::qCharacterController::qRagdoll* Ragdoll() const = 0;
  virtual void Initialization() = 0;
  virtual void Teleport(platform::Transform& point, bool resetCamera) = 0;
  virtual void MoveToPoint(platform::Vector3 worldPosition) = 0;
  virtual bool HasReachedDestination() = 0;
  virtual void SetChallengePoints(const std::vector<platform::Ref<platform::GameObject>>& points) = 0;
  virtual void SetFSM(Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour* ai) = 0;
  virtual void StartDance(float time) = 0;
  virtual void StopDance() = 0;
  virtual void SetCharacteristics(Characteristics::CharacterGameCharacteristics characteristics) = 0;
  virtual void LockInput(bool isLock) = 0;
  virtual void SetAbility(std::shared_ptr<Abilities::ICharacterAbility> ability) = 0;
  virtual void StopCharacter() = 0;
  virtual void AddHealth(int value) = 0;
  virtual void EnableHUD(bool isEnable) = 0;
  virtual void ResetRagdollState() = 0;
  virtual void HandleTrigger() = 0;
};

// What a shield effect changes on a member.
class IRagdollModify {
 public:
  virtual ~IRagdollModify() = default;
  virtual void EnableRagdoll(bool isEnable) = 0;
  // Sets the stabilise time to that many seconds and throws the member into ragdoll.
  virtual void ActivateRagdoll(float ragdolledTime) = 0;
};

// What a speed effect changes on a member.
class ICharacterMovementModify {
 public:
  virtual ~ICharacterMovementModify() = default;
  // A multiplier.
  virtual void SetSpeed(float speed) = 0;
  virtual void ResetSpeed() = 0;
};

}  // namespace Kordel::Script::Core::GameMember::Interface
