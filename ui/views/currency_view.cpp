/*
 * Shows currency counters, with coins that fly in and a floating gain label, plus ticket, timer
 * and league point texts. After Init, each currency change goes either to FlyIn, which waits for
 * particles to land, or to ChangeCurrency, which counts at once. Both start from _oldCurrency,
 * which holds the latest target and can run ahead of the text on screen. The tweens are kept as
 * members so that a newer change can kill the ones still running.
 */
#include "ui/views/currency_view.h"

#include <cstdlib>

#include "foundation/runtime/runtime_constants.h"
#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/ui_tweens.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::UI::View::Component {

namespace tw = platform::tween;
using platform::reactive::Unit;

void CurrencyViewAddAnimation::StartAnimation(int amount) {
  // Puts the label back at its start with alpha 0, so a gain that arrives mid-flight begins
  // afresh.
  Stop();
  if (!_currencyText) return;
  platform::ui::Text& text = *_currencyText;
  text.SetText("+" + std::to_string(amount));
  platform::Transform& label = text.GetTransform();
  if (_defaultPos) label.SetPosition(_defaultPos->Position());
  // Read after the reset above: without an end point the label moves to where it already is, so it
  // stays put while the fades still run.
  platform::Vector3 end = _endMovePoint ? _endMovePoint->Position() : label.Position();
  // The fade-in runs beside the move, and the hold and fade-out follow it. With the default
  // durations that is 0.5 s moving, 0.5 s holding and 1 s fading, about 2 s in all.
  _activeTween = tw::Move(label, end, _moveDuration)
                     .SetEase(tw::Ease::InCubic)
                     .OnStart([this, &text] {
                       _activeFadeTween.Kill();
                       _activeFadeTween = tw::FadeTo(text, 1, _fadeShowDuration);
                     })
                     .OnComplete([this, &text] {
                       // A fade-in longer than the move would still be running here and would
                       // compete with the fade-out for the alpha.
                       _activeFadeTween.Kill();
                       _activeFadeTween = tw::Tween::Sequence()
                                              .AppendInterval(_holdDuration)
                                              .Append(tw::FadeTo(text, 0, _fadeHideDuration))
                                              .SetUpdate(tw::UpdateMode::Unscaled);
                     });
}

void CurrencyViewAddAnimation::Stop() {
  _activeTween.Kill();
  _activeFadeTween.Kill();
  if (!_currencyText) return;
  if (_defaultPos) _currencyText->GetTransform().SetPosition(_defaultPos->Position());
  _currencyText->SetAlpha(0);
}

// Without a button the result is an empty stream, so callers can subscribe without a null check.
platform::reactive::Observable<Unit> CurrencyView::OnAddCurrencyButtonClick() const {
  if (!_addCurrencyButton) return platform::reactive::Empty<Unit>();
  return _addCurrencyButton->OnClick.AsObservable();
}

// Can be called again to rebind: the earlier subscription is dropped first, so one change is not
// handled twice. The mode is captured by value and stays fixed until the next Init.
CurrencyView& CurrencyView::Init(Currencies::Currency& currency, bool isCore) {
  if (_disposables) _disposables->Dispose();
  _disposables = std::make_unique<platform::reactive::CompositeDisposable>();
  _currency = &currency;
  _type = currency.Type;
  SetCurrency(currency.Amount());
  SetIcon();
  _disposables->Add(currency.OnCurrencyChanged.Subscribe([this, isCore](int amount) {
    if (isCore)
      FlyIn(amount);
    else
      ChangeCurrency(amount);
  }));
  return *this;
}

// Jumps to the amount with no count and no gain label, and makes it the start of the next count.
CurrencyView& CurrencyView::SetCurrency(int amount) {
  _currencyTextTween.Kill();
  _oldCurrency = amount;
  if (_currencyText) _currencyText->SetText(std::to_string(amount));
  return *this;
}

CurrencyView& CurrencyView::ChangeCurrency(int amount) {
  _currencyTextTween.Kill();
  // Saved before the overwrite, because both the count and the label need it: going from 100 to
  // 150 counts up over that range and shows "+50". A loss counts down without a label.
  int old = _oldCurrency;
  _oldCurrency = amount;
  if (_currencyText) {
    _currencyText->SetText(std::to_string(amount));
    _currencyTextTween = _currencyText->DoCounter(old, amount, _animationDuration, 0);
  }
  if (amount > old && _addAnimation) _addAnimation->StartAnimation(amount - old);
  return *this;
}

CurrencyView& CurrencyView::SetCurrencyType(Currencies::CurrencyType type) {
  _type = type;
  SetIcon();
  return *this;
}

void CurrencyView::SetIcon() {
  if (_currencyIcon && _currencyIconConfig) _currencyIcon->sprite = _currencyIconConfig->GetSpriteOfType(_type);
}

bool CurrencyView::EmitterCanPlay() const {
  return _particle && _particle->IsActiveAndEnabled() && _particle->count > 0;
}

// Handlers are added anew for each fly-in and hold that fly-in's amounts, so old ones must go or
// they would count towards an outdated number. The scale is reset because a pulse killed midway
// can leave the icon at another size.
void CurrencyView::StopFlyIn() {
  if (_particle) {
    _particle->Stop();
    _particle->onFirstParticleArrived.Clear();
    _particle->onParticleArrived.Clear();
    _particle->onLastParticleArrived.Clear();
  }
  _currencyIconTween.Kill();
  _currencyTextTween.Kill();
  if (_currencyIconTransform) _currencyIconTransform->SetLocalScale({1, 1, 1});
}

void CurrencyView::FlyIn(int newAmount) {
  StopFlyIn();
  if (!EmitterCanPlay()) {
    // Nothing will land: show the number now and still tell whoever waits for the last coin.
    ChangeCurrency(newAmount);
    _lastParticleFinishedSubject.OnNext(Unit{});
    return;
  }
  int old = _oldCurrency;
  platform::ui::UIParticleEffect& emitter = *_particle;
  emitter.onParticleArrived.Add([this](int) { PulseIcon(); });
  // The text keeps the old number until this first arrival. A loss also waits for it, then counts
  // down without a label.
  emitter.onFirstParticleArrived.Add([this, old, newAmount] {
    if (newAmount > old && _addAnimation) _addAnimation->StartAnimation(newAmount - old);
    _currencyTextTween.Kill();
    if (_currencyText) _currencyTextTween = _currencyText->DoCounter(old, newAmount, _animationDuration, 0);
  });
  emitter.onLastParticleArrived.Add([this] {
    if (_particle) {
      _particle->onFirstParticleArrived.Clear();
      _particle->onParticleArrived.Clear();
      _particle->onLastParticleArrived.Clear();
    }
    // Raised after the handlers are cleared, so if a subscriber triggers another change here, the
    // handlers of that new fly-in survive.
    _lastParticleFinishedSubject.OnNext(Unit{});
  });
  emitter.Play();
  // Moves on at the start, not on landing, so ShownCurrency already returns the target while the
  // text lags. A gain that interrupts this one then counts from the full earlier total.
  _oldCurrency = newAmount;
}

void CurrencyView::PulseIcon() {
  // Coins landing during a pulse are skipped instead of restarting it. At the default 0.1 s per
  // step, one pulse covers 0.3 s of arrivals.
  if (!_currencyIconTransform || _currencyIconTween.IsActive()) return;
  platform::Transform& icon = *_currencyIconTransform;
  _currencyIconTween = tw::Tween::Sequence()
                           .Append(tw::Scale(icon, 0.9f, _scaleIconDuration))
                           .Append(tw::Scale(icon, 1.2f, _scaleIconDuration))
                           .Append(tw::Scale(icon, 1.0f, _scaleIconDuration));
}

// Unsubscribes first, so no later change can start another fly-in. Stopping a fly-in this way does
// not report a last particle.
void CurrencyView::Dispose() {
  if (_disposables) _disposables->Dispose();
  StopFlyIn();
  if (_addAnimation) _addAnimation->Stop();
}

void ChallengeTicketsView::SetChallengeTickets(int amount) {
  if (_amountText)
    _amountText->SetText(std::to_string(amount) + "/" +
                         std::to_string(RuntimeConstants::TicketChallenges::MaxNaturalNumberOfTickets));
}

// Minutes and seconds are written even when zero, without padding, and the text ends in a space:
// 3723 seconds is 3600 + 120 + 3, giving "1h 2m 3s ".
std::string ChallengeTicketsTimerView::Format(platform::TimeSpan time) {
  std::string text;
  if (time.Hours() > 0) text += std::to_string(time.Hours()) + "h ";
  text += std::to_string(time.Minutes()) + "m " + std::to_string(time.Seconds()) + "s ";
  return text;
}

void ChallengeTicketsTimerView::SetTime(platform::TimeSpan time) {
  if (_timerText) _timerText->SetText(Format(time));
}

void ChallengeTicketsTimerView::Show() {
  if (_timerText) _timerText->GetGameObject().SetActive(true);
}

void ChallengeTicketsTimerView::Hide() {
  if (_timerText) _timerText->GetGameObject().SetActive(false);
}

void LeaguePointRewardText::ShowColour(bool green) {
  if (_greenText) _greenText->SetActive(green);
  if (_redText) _redText->SetActive(!green);
}

// Zero counts as green and reads "+0". For a loss the sign is written by hand before the absolute
// value, so -7 reads "-7".
void LeaguePointRewardText::SetLeaguePoint(int point) {
  bool green = point >= 0;
  ShowColour(green);
  if (green && _greenText) _greenText->SetText("+" + std::to_string(point));
  if (!green && _redText) _redText->SetText("-" + std::to_string(std::abs(point)));
}

// The colour follows the target, not fromValue. Only gains get a prefix, since a negative number
// brings its own minus. The tween is returned and not kept, so stopping it is up to the caller;
// without a text it is an empty one.
tw::Tween LeaguePointRewardText::SetLeaguePointWhichAnimation(int fromValue, int point, float duration, float delay) {
  bool green = point >= 0;
  ShowColour(green);
  Texts::ShadowedText* text = (green ? _greenText : _redText).Get();
  if (!text) return {};
  return text->DoCounter(fromValue, point, duration, green ? "+" : "", delay, "");
}

}  // namespace Kordel::Script::UI::View::Component
