#pragma once

#include "climb/triggers/player_trigger_base.h"
#include "platform/content/asset.h"
#include "platform/reactive/event.h"

namespace Kordel::Script::Core::Throw {

// A pickup spot: the player walking in gets its throwable in hand, unless already in throw mode.
class ThrowTrigger : public Ascendo::Triggers::Base::PlayerTriggerBase {
 public:
  platform::AssetRef<platform::Template> _throwableObject;
  // Raised when it put a character into throw mode.
  platform::reactive::Event<ThrowTrigger*> OnCollected;

 protected:
  void OnPlayerEnter(platform::physics::Collider* other) override;
};

}  // namespace Kordel::Script::Core::Throw
