/*
 * Describes the cannon ball, the gun and the gun controller to the platform's type registry in one
 * call. Each gets a string name, Behaviour as its base, and a string key for each member listed
 * here.
 */
#include "minigames/cannons/cannon_types.h"

#include <string>

// The triggers inject a panel manager: its type must be complete first.
#include "foundation/panels/panel_manager.h"
#include "climb/triggers/climb_triggers.h"
#include "minigames/cannons/cannon_guns.h"
#include "platform/content/type_registry.h"
#include "platform/physics/rigidbody.h"

namespace Kordel::Script::Core::MiniGames::Cannons {

void RegisterCannonTypes() {
  using platform::Behaviour;
  using platform::TypeRegistry;
  // The trailing dot joins prefix and class, giving
  // _Kordel.Script.Core.MiniGames.Cannons.CannonBall for the first one.
  const std::string ns = "_Kordel.Script.Core.MiniGames.Cannons.";
  // The keys are plain strings, so renaming a member in C++ leaves its key unchanged, and the
  // compiler does not notice if the two drift apart.
  TypeRegistry::Component<CannonBall>(ns + "CannonBall")
      .Base<Behaviour>()
      .Field("_rigidbody", &CannonBall::_rigidbody)
      .Field("_force", &CannonBall::_force)
      .Field("_lifeTime", &CannonBall::_lifeTime)
      .Field("cannonPlayerTrigger", &CannonBall::cannonPlayerTrigger);
  TypeRegistry::Component<CannonGun>(ns + "CannonGun")
      .Base<Behaviour>()
      .Field("_cannonBall", &CannonGun::_cannonBall)
      .Field("_firePoint", &CannonGun::_firePoint)
      .Field("_animations", &CannonGun::_animations)
      .Operation("Fire", &CannonGun::Fire);
  using C = CannonGunsController;
  TypeRegistry::Component<C>(ns + "CannonGunsController")
      .Base<Behaviour>()
      .Field("_cannonGuns", &C::_cannonGuns)
      .Field("_consecutiveFireDelay", &C::_consecutiveFireDelay)
      .Field("_startFireDelay", &C::_startFireDelay)
      .Field("_fireDelay", &C::_fireDelay)
      .Field("_chanceToConsecutiveFire", &C::_chanceToConsecutiveFire)
      .Operation("StartFire", &C::StartFire)
      .Operation("StopFire", &C::StopFire)
      .Operation("SalvoFire", &C::SalvoFire);
}

}  // namespace Kordel::Script::Core::MiniGames::Cannons
