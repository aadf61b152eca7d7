#pragma once

#include <memory>

#include "characters/abilities/ability_effect_visual.h"
#include "characters/abilities/i_character_ability.h"
#include "characters/game_member/i_game_member.h"
#include "platform/content/asset.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/reactive/reactive_command.h"
#include "platform/tween/tween.h"

namespace Kordel::Script::Core::Abilities {

class AbilityEffectBase : public IAbilityEffect, public std::enable_shared_from_this<AbilityEffectBase> {
 public:
  ~AbilityEffectBase() override;
  platform::reactive::ReactiveCommand<IAbilityEffect*>& OnActionIsOver() override { return _onActionIsOver; }
  platform::reactive::CompositeDisposable& EffectDisposables() override { return _effectDisposables; }
  void Clear() override { _effectDisposables.Clear(); }

 protected:
  platform::reactive::ReactiveCommand<IAbilityEffect*> _onActionIsOver;
  platform::reactive::CompositeDisposable _effectDisposables;
};

// Runs for a fixed time of game time, then undoes itself and reports.
class TimeAbilityEffect : public AbilityEffectBase {
 public:
  explicit TimeAbilityEffect(float duration) : _duration(duration) {}
  ~TimeAbilityEffect() override;
  void Activate() override;
  void Clear() override;
  bool IsRunning() const { return _sequence.IsActive(); }

 protected:
  // Undo the change: at expiry and on an early clear.
  virtual void Revert() {}
  virtual void ActionIsOver();
  platform::tween::Tween _sequence;
  float _duration = 0;
};

// A timed effect with an aura under the character while it runs.
class AuraAbilityEffect : public TimeAbilityEffect {
 public:
  AuraAbilityEffect(float duration, platform::Transform* parent, std::shared_ptr<platform::Template> auraTemplate);
  void Activate() override;
  void ClearAura();
  AbilityEffectVisual* Aura() const { return _aura.Get(); }

 protected:
  // Derived effects undo their change first, then call this.
  void Revert() override { ClearAura(); }

 private:
  std::shared_ptr<platform::Template> _auraTemplate;
  platform::Ref<platform::Transform> _parent;
  platform::Ref<AbilityEffectVisual> _aura;
};

class ChangeSpeedAbilityAbilityEffect : public AuraAbilityEffect {
 public:
  ChangeSpeedAbilityAbilityEffect(GameMember::Interface::ICharacterMovementModify& movementModify, float speedMultiplier,
                                  platform::Transform* parent, std::shared_ptr<platform::Template> auraTemplate,
                                  float duration);
  void Activate() override;

 protected:
  void Revert() override;

 private:
  // Weak: a member destroyed while the effect runs is simply not reset.
  platform::Ref<GameMember::Interface::ICharacterMovementModify> _characterMovementModify;
  float _speedMultiplier = 1;
};

// Raises the member's ragdoll shield while it runs. The shield covers what the kit's shield
// covers: damage that would throw the member into ragdoll (and the damage itself, the member
// is immortal). Falls off the course ragdoll the member directly and are not covered.
class RagdollShieldAbilityAbilityEffect : public AuraAbilityEffect {
 public:
  RagdollShieldAbilityAbilityEffect(GameMember::Interface::IRagdollModify& ragdollModify, platform::Transform* parent,
                                    std::shared_ptr<platform::Template> auraTemplate, float duration);
  void Activate() override;

 protected:
  void Revert() override;

 private:
  platform::Ref<GameMember::Interface::IRagdollModify> _ragdollModify;
};

}  // namespace Kordel::Script::Core::Abilities
