/*
 * Holds the shared state of abilities and the two ways of using one up: by button or by throw. The
 * base keeps the signal, the subscriptions and the effect; derived classes decide when the signal
 * fires and what is shown meanwhile. Objects must be owned by a shared_ptr, because the handlers
 * lock weak_from_this to stay alive while a listener lets go of them.
 */
#pragma once

#include <memory>
#include <string>

#include "characters/abilities/i_character_ability.h"
#include "characters/game_member/i_character_ability_view.h"
#include "characters/throw/throw_component_base.h"
#include "platform/engine/object.h"
#include "platform/reactive/reactive_command.h"

namespace Kordel::Script::Core::Abilities {

// Its Activate, Enable and Cancel do nothing, so a derived class overrides just what it needs.
class CharacterAbilityBase : public ICharacterAbility, public std::enable_shared_from_this<CharacterAbilityBase> {
 public:
  explicit CharacterAbilityBase(std::string name = {}) : _name(std::move(name)) {}
  ~CharacterAbilityBase() override;

  const std::string& Name() const override { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  platform::reactive::ReactiveCommand<AbilityEffectPtr>& OnActivated() override { return _onActivated; }
  platform::reactive::CompositeDisposable& AbilityDisposable() override { return _disposables; }
  void Activate() override {}
  void Enable() override {}
  // An override must clear _disposables itself, as both derived classes do; it does not call this
  // one.
  void Dispose() override { _disposables.Clear(); }
  void Cancel() override {}

 protected:
  std::string _name;
  platform::reactive::ReactiveCommand<AbilityEffectPtr> _onActivated;
  // Holds the holder's subscription to _onActivated as well as the ability's own, so one Clear
  // ends both.
  platform::reactive::CompositeDisposable _disposables;
  // Null unless a derived class sets it; the signal then carries null.
  AbilityEffectPtr _abilityEffect;
};

// Offered on the ability button and applied by a tap; without a button it applies at once.
class ActivatedAbility : public CharacterAbilityBase {
 public:
  // A null view is allowed and means the ability applies as soon as it is activated.
  ActivatedAbility(std::string name, UI::ICharacterAbilityView* view);

  void Activate() override;
  void Dispose() override;
  void Enable() override;
  void Cancel() override;
  virtual void ApplyAbility();

 protected:
  // Null when no view was given and after Dispose, so callers check it at each use.
  UI::ICharacterAbilityView* View() const { return _view.Get(); }
  platform::Ref<UI::ICharacterAbilityView> _view;
};

// Adds no behaviour: it fills in the effect that ApplyAbility sends.
class EffectAbility : public ActivatedAbility {
 public:
  EffectAbility(AbilityEffectPtr effect, UI::ICharacterAbilityView* view, std::string name);
};

// Arms the throw machine for one grenade; every completed throw reports use without an effect.
class ThrowGrenadeAbility : public CharacterAbilityBase {
 public:
  // Starts listening for throws at construction, before Activate arms anything.
  ThrowGrenadeAbility(Throw::IThrowStates& throwStates, int grenadeIndex, std::string name);

  void Activate() override;
  void Dispose() override;
  void Enable() override;
  void Cancel() override;

 private:
  Throw::IThrowStates* States() const;
  platform::Ref<Throw::IThrowStates> _throwStates;
  // Handed to SetThrow as it is, with no range check here.
  int _grenadeIndex = 0;
};

}  // namespace Kordel::Script::Core::Abilities
