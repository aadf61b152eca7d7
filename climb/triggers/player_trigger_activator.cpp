/*
 * Activates the listed animations on a player entry and can then deactivate its own object, so
 * that later entries do not replay them.
 */
#include "climb/triggers/player_trigger_activator.h"

#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Ascendo::Triggers {

void PlayerTriggerActivator::OnPlayerEnter(platform::physics::Collider*) {
  for (auto& ref : _triggerObjects)
    if (auto* animation = ref.Get()) animation->Activate();
  if (_disableAfterActivate) GetGameObject().SetActive(false);
}

}  // namespace Kordel::Script::Core::Ascendo::Triggers
