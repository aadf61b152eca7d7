#pragma once

#include <map>
#include <memory>
#include <typeindex>

#include "characters/abilities/i_character_ability.h"

namespace Kordel::Script::Core::Abilities {

// What a member does with the abilities it is handed and the effects they start: one ability
// at a time, effects keyed by class so that one class never stacks. The player reports to
// analytics and keeps its ability until it is used up; a bot applies and forgets.
class AbilityHolder {
 public:
  explicit AbilityHolder(bool isPlayer) : _isPlayer(isPlayer) {}
  ~AbilityHolder();
  AbilityHolder(const AbilityHolder&) = delete;
  AbilityHolder& operator=(const AbilityHolder&) = delete;

  void SetAbility(std::shared_ptr<ICharacterAbility> ability);
  // None once the ability is used up or withdrawn, so a later Enable never brings it back.
  ICharacterAbility* CurrentAbility() const { return _currentAbility.get(); }
  // Show or hide the offered ability while the member allows abilities or not.
  void EnableAbility();
  void CancelAbility();
  void DisposeAbility();
  // Stops every running effect without reporting (death, disposal).
  void ClearEffects();
  // On death: the ability is withdrawn and every effect stops.
  void OnDead();

  IAbilityEffect* RunningEffect(std::type_index effectClass) const;
  std::size_t RunningEffectCount() const { return _effects.size(); }

 private:
  void OnActivated(const std::shared_ptr<ICharacterAbility>& ability, const AbilityEffectPtr& effect);

  bool _isPlayer;
  std::shared_ptr<ICharacterAbility> _currentAbility;
  std::map<std::type_index, AbilityEffectPtr> _effects;
};

}  // namespace Kordel::Script::Core::Abilities
