/*
 * Sorts raw trigger callbacks and forwards the ones that qualify to protected hooks. One base
 * compares the collider's tag and the other looks for a member component, so an object can satisfy
 * both, either or neither. PlayerEventTrigger builds on the tag rule to keep an inside flag and
 * raise events.
 */
#include "climb/triggers/player_trigger_base.h"

#include "characters/game_member/i_game_member.h"
#include "foundation/runtime/runtime_constants.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"

namespace Kordel::Script::Core::Ascendo::Triggers::Base {

namespace {
bool IsPlayer(const platform::physics::Collider& other) {
  return other.GetGameObject().CompareTag(::Kordel::Script::RuntimeConstants::Tags::PlayerTag);
}
bool HasMember(const platform::physics::Collider& other) {
  return other.GetGameObject().GetComponent<GameMember::Interface::IGameMember>() != nullptr;
}
}  // namespace

void PlayerTriggerBase::OnTriggerEnter(platform::physics::Collider& other) {
  if (IsPlayer(other)) OnPlayerEnter(&other);
}
void PlayerTriggerBase::OnTriggerExit(platform::physics::Collider& other) {
  if (IsPlayer(other)) OnPlayerExit(&other);
}

void GameMemberTriggerBase::OnTriggerEnter(platform::physics::Collider& other) {
  if (HasMember(other)) OnGameMemberEnter(other);
}
void GameMemberTriggerBase::OnTriggerExit(platform::physics::Collider& other) {
  if (HasMember(other)) OnGameMemberExit(other);
}

void PlayerEventTrigger::OnPlayerEnter(platform::physics::Collider* other) {
  PlayerTriggerBase::OnPlayerEnter(other);
  // The flag changes before the event is raised, so a handler that reads PlayerEntered sees the
  // new state. The exit below keeps the same order.
  _playerEntered = true;
  OnPlayerEnterEvent.Invoke();
}
void PlayerEventTrigger::OnPlayerExit(platform::physics::Collider* other) {
  PlayerTriggerBase::OnPlayerExit(other);
  _playerEntered = false;
  OnPlayerExitEvent.Invoke();
}

}  // namespace Kordel::Script::Core::Ascendo::Triggers::Base
