#pragma once

#include <memory>
#include <string>

#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"

namespace Kordel::Script::Core::Abilities {

// A timed change applied to a character (a speed boost, a ragdoll shield).
class IAbilityEffect {
 public:
  virtual ~IAbilityEffect() = default;
  // Once, when the effect ends by itself; never after Clear.
  virtual platform::reactive::Observable<IAbilityEffect*> OnActionIsOver() const = 0;
  virtual void Activate() = 0;
  // Stops the effect early without reporting.
  virtual void Clear() = 0;
  virtual platform::reactive::CompositeDisposable& EffectDisposables() = 0;
};

using AbilityEffectPtr = std::shared_ptr<IAbilityEffect>;

// What a pickup hands to a character: offered on the ability button, applied by a tap.
class ICharacterAbility {
 public:
  virtual ~ICharacterAbility() = default;
  virtual const std::string& Name() const = 0;
  // The effect to run, or null for an ability without one (a completed grenade throw).
  virtual platform::reactive::Observable<AbilityEffectPtr> OnActivated() const = 0;
  virtual platform::reactive::CompositeDisposable& AbilityDisposable() = 0;
  virtual void Activate() = 0;
  virtual void Dispose() = 0;
  virtual void Enable() = 0;
  virtual void Cancel() = 0;
};

}  // namespace Kordel::Script::Core::Abilities
