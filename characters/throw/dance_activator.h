#pragma once

#include "characters/kit/q_explosive.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/reactive/event.h"

namespace Kordel::Script::Core::Throw {

// On a grenade: every character its blast damages dances for a while.
class DanceActivator : public platform::Behaviour {
 public:
  platform::Ref<Pelorn::qExplosive::qExplosive> _explosive;
  float _time = 3;

  void Start() override;
  void OnDestroy() override;

 private:
  platform::reactive::EventToken _damageToken{};
};

}  // namespace Kordel::Script::Core::Throw
