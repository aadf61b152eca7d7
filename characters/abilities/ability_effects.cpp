/*
 * Runs timed changes on a character. Activate starts a countdown and applies the change; the end
 * comes either from the countdown through ActionIsOver, which reports, or from Clear, which stays
 * silent. Both paths go through the virtual Revert, which runs from the concrete effect down to
 * the aura, so the undoing is written once.
 */
#include "characters/abilities/ability_effects.h"

#include "platform/content/instantiate.h"

namespace Kordel::Script::Core::Abilities {

AbilityEffectBase::~AbilityEffectBase() = default;

// The countdown's callback holds a bare this, so it must not outlive the effect.
TimeAbilityEffect::~TimeAbilityEffect() { _sequence.Kill(); }

void TimeAbilityEffect::Activate() {
  // Activating again restarts the countdown: a 5 s effect activated again after 3 s ends 8 s after
  // its first start.
  _sequence.Kill();
  _sequence = platform::tween::Tween::Sequence();
  _sequence.AppendInterval(_duration).OnComplete([this] { ActionIsOver(); });
}

void TimeAbilityEffect::ActionIsOver() {
  auto keep = weak_from_this().lock();  // a listener may drop the last owner
  // The change is undone before listeners hear of it, so a new effect started by a listener is not
  // undone by this one.
  Revert();
  _sequence.Kill();
  _onActionIsOver.Execute(this);
}

void TimeAbilityEffect::Clear() {
  Revert();
  _sequence.Kill(false);
  AbilityEffectBase::Clear();
}

AuraAbilityEffect::AuraAbilityEffect(float duration, platform::Transform* parent,
                                     std::shared_ptr<platform::Template> auraTemplate)
    : TimeAbilityEffect(duration), _auraTemplate(std::move(auraTemplate)), _parent(parent) {}

void AuraAbilityEffect::Activate() {
  TimeAbilityEffect::Activate();
  // Without a template the effect still runs and expires, just with no aura.
  if (!_auraTemplate) return;
  _aura = platform::InstantiateAs<AbilityEffectVisual>(
      *_auraTemplate, platform::InstantiateParams{_parent.Get(), std::nullopt, std::nullopt, false, {}});
}

void AuraAbilityEffect::ClearAura() {
  if (auto* aura = _aura.Get()) aura->Stop();
  // With the reference dropped, a second call finds no aura and does nothing.
  _aura.Reset(nullptr);
}

ChangeSpeedAbilityAbilityEffect::ChangeSpeedAbilityAbilityEffect(
    GameMember::Interface::ICharacterMovementModify& movementModify, float speedMultiplier,
    platform::Transform* parent, std::shared_ptr<platform::Template> auraTemplate, float duration)
    : AuraAbilityEffect(duration, parent, std::move(auraTemplate)),
      _characterMovementModify(&movementModify),
      _speedMultiplier(speedMultiplier) {}

void ChangeSpeedAbilityAbilityEffect::Activate() {
  AuraAbilityEffect::Activate();
  if (auto* modify = _characterMovementModify.Get()) modify->SetSpeed(_speedMultiplier);
}

void ChangeSpeedAbilityAbilityEffect::Revert() {
  // No earlier speed is stored here; the member itself knows what to go back to.
  if (auto* modify = _characterMovementModify.Get()) modify->ResetSpeed();
  AuraAbilityEffect::Revert();
}

RagdollShieldAbilityAbilityEffect::RagdollShieldAbilityAbilityEffect(GameMember::Interface::IRagdollModify& ragdollModify,
                                                                     platform::Transform* parent,
                                                                     std::shared_ptr<platform::Template> auraTemplate,
                                                                     float duration)
    : AuraAbilityEffect(duration, parent, std::move(auraTemplate)), _ragdollModify(&ragdollModify) {}

void RagdollShieldAbilityAbilityEffect::Activate() {
  AuraAbilityEffect::Activate();
  if (auto* modify = _ragdollModify.Get()) modify->EnableRagdoll(true);
}

void RagdollShieldAbilityAbilityEffect::Revert() {
  if (auto* modify = _ragdollModify.Get()) modify->EnableRagdoll(false);
  AuraAbilityEffect::Revert();
}

}  // namespace Kordel::Script::Core::Abilities
