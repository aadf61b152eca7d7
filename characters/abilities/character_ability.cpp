/*
 * Turns a tap, a missing button or a completed throw into one signal, _onActivated, that the
 * holder listens to. Activate must follow the holder's subscription, since without a button the
 * signal fires inside it. Dispose cuts the subscriptions and lets go of the button or disables the
 * throw, while Enable and Cancel switch what is shown and leave the subscriptions in place.
 */
#include "characters/abilities/character_ability.h"

namespace Kordel::Script::Core::Abilities {

CharacterAbilityBase::~CharacterAbilityBase() = default;

ActivatedAbility::ActivatedAbility(std::string name, UI::ICharacterAbilityView* view)
    : CharacterAbilityBase(std::move(name)), _view(view) {}

void ActivatedAbility::Activate() {
  auto* view = View();
  if (!view) {
    auto keep = weak_from_this().lock();  // the holder may drop us while we apply
    ApplyAbility();
    Dispose();
    return;
  }
  _disposables.Add(view->OnActivateClick().Subscribe([this](platform::reactive::Unit) {
    // The listener may drop the last owner during the tap, and ApplyAbility still reads members
    // after the signal.
    auto keep = weak_from_this().lock();
    ApplyAbility();
  }));
  view->Show();
}

void ActivatedAbility::ApplyAbility() {
  _onActivated.Execute(_abilityEffect);
  // If the listener disposed the ability, the view is already hidden and released, and this is
  // skipped.
  if (auto* view = View()) view->Hide();
}

void ActivatedAbility::Dispose() {
  _disposables.Clear();
  if (auto* view = View()) view->Hide();
  // After this, a late Enable or Cancel finds no view and cannot bring the button back.
  _view.Reset(nullptr);
}

void ActivatedAbility::Enable() {
  if (auto* view = View()) view->Show();
}

void ActivatedAbility::Cancel() {
  if (auto* view = View()) view->Hide();
}

EffectAbility::EffectAbility(AbilityEffectPtr effect, UI::ICharacterAbilityView* view, std::string name)
    : ActivatedAbility(std::move(name), view) {
  // Set in the body because an initializer list cannot name a member of a base class.
  _abilityEffect = std::move(effect);
}

ThrowGrenadeAbility::ThrowGrenadeAbility(Throw::IThrowStates& throwStates, int grenadeIndex, std::string name)
    : CharacterAbilityBase(std::move(name)), _throwStates(&throwStates), _grenadeIndex(grenadeIndex) {
  _disposables.Add(throwStates.OnThrow().Subscribe([this](platform::reactive::Unit) {
    auto keep = weak_from_this().lock();
    // Null means there is no effect to run; a player's holder still counts the ability as used and
    // disposes it.
    _onActivated.Execute(nullptr);
  }));
}

Throw::IThrowStates* ThrowGrenadeAbility::States() const { return _throwStates.Get(); }

void ThrowGrenadeAbility::Activate() {
  if (auto* states = States()) {
    // The grenade is chosen before throwing is enabled.
    states->SetThrow(_grenadeIndex);
    states->EnableThrow();
  }
}

void ThrowGrenadeAbility::Dispose() {
  // Listening stops first, so nothing DisableThrow sets off is taken for a throw.
  _disposables.Clear();
  if (auto* states = States()) states->DisableThrow();
}

void ThrowGrenadeAbility::Enable() {
  if (auto* states = States()) states->EnableView(true);
}

void ThrowGrenadeAbility::Cancel() {
  if (auto* states = States()) {
    states->EnableView(false);
    // A throw in progress is dropped too, but the subscription stays, so later throws still
    // report.
    states->CancelThrow();
  }
}

}  // namespace Kordel::Script::Core::Abilities
