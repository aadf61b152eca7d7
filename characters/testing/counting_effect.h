#pragma once

#include "characters/abilities/i_ability_effect.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/reactive_command.h"

namespace characters::testing {

// An ability effect that counts its calls; End finishes it by itself.
class CountingEffect : public Kordel::Script::Core::Abilities::IAbilityEffect {
 public:
  platform::reactive::ReactiveCommand<IAbilityEffect*>& OnActionIsOver() override { return _over; }
  void Activate() override { ++activated; }
  void Clear() override {
    ++cleared;
    _disposables.Clear();
  }
  platform::reactive::CompositeDisposable& EffectDisposables() override { return _disposables; }
  void End() { _over.Execute(this); }

  int activated = 0, cleared = 0;

 private:
  platform::reactive::ReactiveCommand<IAbilityEffect*> _over;
  platform::reactive::CompositeDisposable _disposables;
};

// Two effect classes: members keep one running effect per class.
class SpeedEffect : public CountingEffect {};
class ShieldEffect : public CountingEffect {};

}  // namespace characters::testing
