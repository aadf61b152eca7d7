/*
 * Turns an entry into the finish volume into a completion command when the collider's own object
 * carries a member that reports itself as the player; the tag is not consulted.
 */
#include "climb/triggers/complete_race_trigger.h"

#include "characters/game_member/i_game_member.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"

namespace Kordel::Script::Core::Challenge::Trigger {

void CompleteRaceTrigger::OnTriggerEnter(platform::physics::Collider& other) {
  auto* member = other.GetGameObject().GetComponent<GameMember::Interface::IGameMember>();
  if (member && member->IsPlayer()) OnMemberCompleteRace.Execute(member);
}

}  // namespace Kordel::Script::Core::Challenge::Trigger
