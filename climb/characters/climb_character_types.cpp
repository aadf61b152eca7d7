/*
 * Registers four climb components with the platform's type registry, so that content can place
 * them by name and fill their fields. Two of them build on the shared player trigger base and two
 * are plain behaviours; each lists only the fields it adds itself.
 */
#include "climb/characters/climb_character_types.h"

#include "climb/characters/buffoon_dialogue_character.h"
#include "climb/characters/throw_trigger.h"
#include "climb/session/switch_car_to_player.h"
#include "climb/triggers/player_trigger_activator.h"
#include "platform/content/type_registry.h"

namespace Kordel::Script {

void RegisterClimbCharacterTypes() {
  using platform::TypeRegistry;
  using Core::Ascendo::Triggers::Base::PlayerTriggerBase;
  // The spot holds a template and no live object; whatever the trigger base registers is not
  // repeated here.
  TypeRegistry::Component<Core::Throw::ThrowTrigger>("_Kordel.Script.Core.Throw.ThrowTrigger")
      .Base<PlayerTriggerBase>()
      .Field("_throwableObject", &Core::Throw::ThrowTrigger::_throwableObject);
  using Core::Npc::BuffoonDialogueCharacter;
  // The clown is no trigger itself: it refers to two separate ones, and either may be left empty
  // because its code skips a missing one.
  TypeRegistry::Component<BuffoonDialogueCharacter>("_Kordel.Script.Core.Npc.BuffoonDialogueCharacter")
      .Base<platform::Behaviour>()
      .Field("_interactionCharacter", &BuffoonDialogueCharacter::_interactionCharacter)
      .Field("_animation", &BuffoonDialogueCharacter::_animation)
      .Field("_foregroundTrigger", &BuffoonDialogueCharacter::_foregroundTrigger)
      .Field("_backgroundTrigger", &BuffoonDialogueCharacter::_backgroundTrigger);
  using Core::Ascendo::Triggers::PlayerTriggerActivator;
  // The list order matters, as the animations are switched on in that order.
  TypeRegistry::Component<PlayerTriggerActivator>("_Kordel.Script.Core.Ascendo.Triggers.PlayerTriggerActivator")
      .Base<PlayerTriggerBase>()
      .Field("_triggerObjects", &PlayerTriggerActivator::_triggerObjects)
      .Field("_disableAfterActivate", &PlayerTriggerActivator::_disableAfterActivate);
  using Core::Ascendo::SwitchCarToPlayer;
  // Switch is bound as an operation, so it can be started by its name.
  TypeRegistry::Component<SwitchCarToPlayer>("_Kordel.Script.Core.Ascendo.SwitchCarToPlayer")
      .Base<platform::Behaviour>()
      .Field("_playerManager", &SwitchCarToPlayer::_playerManager)
      .Operation("Switch", &SwitchCarToPlayer::Switch);
}

}  // namespace Kordel::Script
