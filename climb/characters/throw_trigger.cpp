/*
 * Hands the configured throwable to whoever enters, through the throw manager found under the
 * collider's object, and reports a pickup only once it has taken hold.
 */
#include "climb/characters/throw_trigger.h"

#include "characters/throw/light_throw_manager.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"

namespace Kordel::Script::Core::Throw {

void ThrowTrigger::OnPlayerEnter(platform::physics::Collider* other) {
  if (!other) return;
  auto* manager = other->GetGameObject().GetComponentInChildren<LightThrowManager>();
  if (!manager || !manager->CanUseThrow()) return;
  if (!_throwableObject) {
    platform::Log::Error("ThrowTrigger: no throwable object set");
    return;
  }
  manager->EnterThrowMode(*_throwableObject);
  // CanUseThrow turning false is the sign that EnterThrowMode worked.
  if (manager->CanUseThrow()) return;  // the template could not be held
  OnCollected.Invoke(this);
}

}  // namespace Kordel::Script::Core::Throw
