#pragma once

#include <memory>
#include <string>

#include "characters/abilities/i_ability_effect.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/reactive_command.h"

namespace Kordel::Script::Core::Abilities {

// What a pickup hands to a character: offered on the ability button, applied by a tap.
class ICharacterAbility {
 public:
  virtual ~ICharacterAbility() = default;
  virtual const std::string& Name() const = 0;
  // The effect to start, or none (a completed throw).
  virtual platform::reactive::ReactiveCommand<std::shared_ptr<IAbilityEffect>>& OnActivated() = 0;
  virtual platform::reactive::CompositeDisposable& AbilityDisposable() = 0;
  virtual void Activate() = 0;
  virtual void Dispose() = 0;
  virtual void Enable() = 0;
  virtual void Cancel() = 0;
};

}  // namespace Kordel::Script::Core::Abilities
