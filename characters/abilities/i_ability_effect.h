#pragma once

#include <memory>

#include "platform/reactive/disposable.h"
#include "platform/reactive/reactive_command.h"

namespace Kordel::Script::Core::Abilities {

// A timed effect an ability starts on a character (speed, shield).
class IAbilityEffect {
 public:
  virtual ~IAbilityEffect() = default;
  // Fires once, with the effect itself, when it ends by itself.
  virtual platform::reactive::ReactiveCommand<IAbilityEffect*>& OnActionIsOver() = 0;
  virtual void Activate() = 0;
  // Stops it early without reporting.
  virtual void Clear() = 0;
  virtual platform::reactive::CompositeDisposable& EffectDisposables() = 0;
};

using AbilityEffectPtr = std::shared_ptr<IAbilityEffect>;

}  // namespace Kordel::Script::Core::Abilities
