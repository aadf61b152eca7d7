#pragma once

#include <memory>
#include <string>

#include "foundation/currency/currency.h"
#include "platform/core/date_time.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/subject.h"
#include "platform/reactive/unit.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_particle_effect.h"
#include "services/gameplay_monitoring/interstitial_reward_processor.h"

namespace Kordel::Script::UI::View::Component::ButtonExtension {
class ButtonOnFeel;
}
namespace Kordel::Script::UI::View::Component::Texts {
class ShadowedText;
class TextWrapper;
}  // namespace Kordel::Script::UI::View::Component::Texts

namespace Kordel::Script::UI::View::Component {

// The floating "+N" over a counter.
class CurrencyViewAddAnimation : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Text> _currencyText;
  platform::Ref<platform::Transform> _defaultPos;
  platform::Ref<platform::Transform> _endMovePoint;
  float _moveDuration = 0.5f;
  float _fadeShowDuration = 0.5f;
  float _holdDuration = 0.5f;
  float _fadeHideDuration = 1;

  void StartAnimation(int amount);
  void Stop();
  bool IsPlaying() const { return _activeTween.IsActive() || _activeFadeTween.IsActive(); }

  void OnDestroy() override { Stop(); }

 private:
  platform::tween::Tween _activeTween;
  platform::tween::Tween _activeFadeTween;
};

// A currency counter. Bound in core mode it holds the old number until the first fly-in coin
// lands; otherwise it counts up at once.
class CurrencyView : public platform::Behaviour, public Services::GamePlayMonitoring::ICoinCounter {
 public:
  Currencies::CurrencyType _type = Currencies::CurrencyType::Coin;
  platform::Ref<Texts::TextWrapper> _currencyText;
  platform::Ref<ButtonExtension::ButtonOnFeel> _addCurrencyButton;
  platform::Ref<platform::ui::UIParticleEffect> _particle;
  platform::Ref<platform::ui::RectTransform> _currencyIconTransform;
  platform::Ref<platform::ui::Image> _currencyIcon;
  float _animationDuration = 0.1f;
  float _scaleIconDuration = 0.1f;
  // Set by the screen that owns the counter (the icon sprites per currency).
  const Currencies::CurrencyIconConfig* _currencyIconConfig = nullptr;
  platform::Ref<CurrencyViewAddAnimation> _addAnimation;

  Currencies::CurrencyType Type() const { return _type; }
  platform::ui::UIParticleEffect* ParticleEffect() const { return _particle.Get(); }
  platform::reactive::Observable<platform::reactive::Unit> LastParticleFinished() const {
    return _lastParticleFinishedSubject.AsObservable();
  }
  platform::reactive::Observable<platform::reactive::Unit> LastParticleFinished() override {
    return _lastParticleFinishedSubject.AsObservable();
  }
  // Without an emitter the counter itself: its gains then land at once, before a frame passes.
  platform::Transform& ParticleEmitter() override { return _particle ? _particle->GetTransform() : GetTransform(); }
  platform::reactive::Observable<platform::reactive::Unit> OnAddCurrencyButtonClick() const;

  CurrencyView& Init(Currencies::Currency& currency, bool isCore);
  CurrencyView& SetCurrency(int amount);
  CurrencyView& ChangeCurrency(int amount);
  CurrencyView& SetCurrencyType(Currencies::CurrencyType type);
  void Dispose();
  int ShownCurrency() const { return _oldCurrency; }

  void OnDestroy() override { Dispose(); }

 private:
  void FlyIn(int newAmount);
  void StopFlyIn();
  void PulseIcon();
  bool EmitterCanPlay() const;
  void SetIcon();

  platform::reactive::Subject<platform::reactive::Unit> _lastParticleFinishedSubject;
  platform::tween::Tween _currencyIconTween;
  platform::tween::Tween _currencyTextTween;
  int _oldCurrency = 0;
  Currencies::Currency* _currency = nullptr;
  std::unique_ptr<platform::reactive::CompositeDisposable> _disposables;
};

// "{0}/{1}" tickets of the most one can hold.
class ChallengeTicketsView : public platform::Behaviour {
 public:
  platform::Ref<Texts::TextWrapper> _amountText;
  void SetChallengeTickets(int amount);
};

// Time to the next ticket: "1h 2m 3s " or "0m 59s ".
class ChallengeTicketsTimerView : public platform::Behaviour {
 public:
  platform::Ref<Texts::TextWrapper> _timerText;
  void SetTime(platform::TimeSpan time);
  void Show();
  void Hide();
  static std::string Format(platform::TimeSpan time);
};

// League points won or lost: green "+N", red "-N".
class LeaguePointRewardText : public platform::Behaviour {
 public:
  platform::Ref<Texts::ShadowedText> _greenText;
  platform::Ref<Texts::ShadowedText> _redText;
  void SetLeaguePoint(int point);
  platform::tween::Tween SetLeaguePointWhichAnimation(int fromValue, int point, float duration, float delay);

 private:
  void ShowColour(bool green);
};

}  // namespace Kordel::Script::UI::View::Component
