/*
 * Takes abilities handed to a member, listens for their activation and runs the effects they
 * deliver. SetAbility subscribes and activates; OnActivated then swaps the effect into a map keyed
 * by its class and starts it. An effect leaves the map when it reports its end, when one of its
 * class replaces it, or when everything is cleared.
 */
#include "characters/abilities/ability_holder.h"

#include "services/analytics/analytics_manager.h"

namespace Kordel::Script::Core::Abilities {

namespace {
using Analytics = Kordel::Script::Analytics::AnalyticsManager;
}

AbilityHolder::~AbilityHolder() {
  // The member is going: its effects are dropped without undoing anything on it (their
  // timers die with them), and the offered ability lets go of the button.
  _effects.clear();
  if (_currentAbility) _currentAbility->Dispose();
}

void AbilityHolder::SetAbility(std::shared_ptr<ICharacterAbility> ability) {
  if (!ability) return;
  if (_isPlayer) {
    if (auto* analytics = Analytics::Instance()) analytics->SendGettingBoosterEvent(ability->Name());
    // The old ability hides its button here, before the new one shows its own in Activate below.
    DisposeAbility();
    _currentAbility = ability;
  }
  // The ability owns this subscription, so a strong pointer inside it would keep the ability alive
  // in a cycle.
  std::weak_ptr<ICharacterAbility> weak = ability;
  ability->AbilityDisposable().Add(ability->OnActivated().Subscribe([this, weak](const AbilityEffectPtr& effect) {
    if (auto held = weak.lock()) OnActivated(held, effect);
  }));
  // Comes after the subscription because an ability without a button fires inside this call.
  ability->Activate();
}

void AbilityHolder::OnActivated(const std::shared_ptr<ICharacterAbility>& ability, const AbilityEffectPtr& effect) {
  if (!effect && !_isPlayer) return;
  if (_isPlayer)
    if (auto* analytics = Analytics::Instance()) analytics->SendActivateBoosterEvent(ability->Name(), "");
  if (effect) {
    const IAbilityEffect& effectObject = *effect;  // typeid of a named object: no call inside it
    const std::type_index key = typeid(effectObject);
    if (auto it = _effects.find(key); it != _effects.end()) {
      // This copy keeps the old effect alive past the erase. It is cleared before the new one
      // starts: with a 1.5 boost replaced by a 2.0 one, the speed is reset and then set to 2.0,
      // not the other way round.
      const AbilityEffectPtr old = it->second;
      _effects.erase(it);
      old->Clear();
    }
    _effects[key] = effect;
    std::weak_ptr<IAbilityEffect> weakEffect = effect;
    effect->EffectDisposables().Add(effect->OnActionIsOver().Subscribe([this, key, weakEffect](IAbilityEffect*) {
      auto it = _effects.find(key);
      // The comparison stops a replaced effect from removing its successor under the same key.
      if (it != _effects.end() && it->second == weakEffect.lock()) _effects.erase(it);
    }));
    effect->Activate();
  }
  // Checked again because the calls above may have put another ability in place.
  if (_isPlayer && _currentAbility == ability) DisposeAbility();
}

void AbilityHolder::EnableAbility() {
  if (_currentAbility) _currentAbility->Enable();
}

void AbilityHolder::CancelAbility() {
  if (_currentAbility) _currentAbility->Cancel();
}

void AbilityHolder::DisposeAbility() {
  // The member is emptied first, so a call back into the holder during Dispose finds no ability.
  if (auto ability = std::move(_currentAbility)) ability->Dispose();
}

void AbilityHolder::ClearEffects() {
  // The loop walks a local map, so callbacks that change _effects cannot break the iteration.
  auto effects = std::move(_effects);
  _effects.clear();
  for (auto& [type, effect] : effects) effect->Clear();
}

void AbilityHolder::OnDead() {
  DisposeAbility();
  ClearEffects();
}

IAbilityEffect* AbilityHolder::RunningEffect(std::type_index effectClass) const {
  // Matches the exact class of the effect; asking for a base class finds nothing.
  auto it = _effects.find(effectClass);
  return it == _effects.end() ? nullptr : it->second.get();
}

}  // namespace Kordel::Script::Core::Abilities
