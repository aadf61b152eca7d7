/*
 * Runs three panels around ads: a break that counts down and then shows an interstitial, a popup
 * that offers a booster for watching an ad, and a window that times a running booster. The
 * controllers decide what happens and when, and the view setters skip widgets that are not set. Ad
 * events and button clicks arrive as streams subscribed to on opening, while the booster window is
 * driven by two tweens that must be stopped before they are replaced or the controller goes.
 */
#include "ui/overlays/ad_overlays.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/game_object.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "services/analytics/analytics_manager.h"
#include "ui/hud/ad_attempt.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/texts.h"
#include "ui/widgets/ui_streams.h"

namespace Kordel::Script::UI::View::Overlay {

using platform::reactive::Unit;

void AdsOverlay::SetTimer(platform::TimeSpan time) {
  char text[8];
  // Two digits each for minutes and seconds, so 75 seconds reads 01:15. The buffer has room for
  // these five characters and the terminator, and snprintf cuts off anything longer.
  std::snprintf(text, sizeof text, "%02d:%02d", time.Minutes(), time.Seconds());
  if (auto* timer = _timer.Get()) timer->SetText(text);
}

// Without a button this is a stream that never fires, so the controller can subscribe without a
// check of its own.
platform::reactive::Observable<Unit> AdvBoosterOverlay::OnCloseClick() const {
  return _closeButton ? UI::View::Component::OnClickAsObservable(*_closeButton) : platform::reactive::Never<Unit>();
}
platform::reactive::Observable<Unit> AdvBoosterOverlay::OnAdsClick() const {
  return _adsButton ? _adsButton->OnClick() : platform::reactive::Never<Unit>();
}
void AdvBoosterOverlay::SetTitle(const std::string& title) {
  // Kept even when there is no text widget to show it.
  _currentPanelDescription = title;
  if (auto* text = _title.Get()) text->SetText(title);
}
void AdvBoosterOverlay::SetDescription(const std::string& description) {
  if (auto* text = _description.Get()) text->SetText(description);
}
void AdvBoosterOverlay::SetIcon(const std::string& icon) {
  if (auto* image = _icon.Get()) image->sprite = icon;
}

void BoosterEffectWindow::SetIcon(const std::string& icon) {
  if (auto* image = _icon.Get()) image->sprite = icon;
}
void BoosterEffectWindow::SetTimer(const std::string& text) {
  if (auto* timer = _timer.Get()) timer->SetText(text);
}
void BoosterEffectWindow::SetTitle(const std::string& title) {
  if (auto* text = _title.Get()) text->SetText(title);
}
void BoosterEffectWindow::SetBoosterEffectActive(bool active) {
  if (auto* effect = _boosterEffect.Get()) effect->SetActive(active);
}

}  // namespace Kordel::Script::UI::View::Overlay

namespace Kordel::Script::UI::Controller {

using Advertisement::AdsEnum;
using platform::reactive::Unit;

// ---- Ad break ---------------------------------------------------------------------------------

void AdsOverlayController::OnOpenPanel() {
  ReactivePanelControllerBase::OnOpenPanel();
  if (auto* analytics = Analytics::AnalyticsManager::Instance()) analytics->SendCoffeeBreakEvent();
  _interstitialAdsPresenter =
      _advertisementManager ? _advertisementManager->GetPresenter(AdsEnum::Interstitial) : nullptr;
  if (auto* ads = _interstitialAdsPresenter) {
    // The string is dropped so that both streams carry the same type and can be merged.
    auto opened = ads->OnAdsOpen().AsObservable().Select([](const std::string&) { return Unit{}; });
    // The overlay closes when the ad opens or the attempt ends, whichever is first, and First
    // makes that happen once. This is subscribed before the countdown starts, so a failure raised
    // inside ShowAds is not missed.
    _compositeDisposable.Add(
        platform::reactive::Merge(opened, AdAttemptEnded(*ads)).First().Subscribe([this](Unit) { Close(); }));
  }
  _timer.StartTimer(ADS_WAIT);
  // These two subscriptions go into the timer's own disposable, not the panel's.
  _timer.TimeChanged.Subscribe([this](int seconds) { Panel().SetTimer(platform::TimeSpan::FromSeconds(seconds)); })
      .AddTo(_timer.TimerCompositeDisposable);
  _timer.OnTimerEnded.Subscribe([this] {
       // A refused show raises the load failure at once, which closes the overlay.
       if (_interstitialAdsPresenter) _interstitialAdsPresenter->ShowAds(kPlacement, false);
     }).AddTo(_timer.TimerCompositeDisposable);
  // Writes the full wait by hand: the subscription above is made after StartTimer, so a value
  // raised inside that call would not have reached the view.
  Panel().SetTimer(platform::TimeSpan::FromSeconds(ADS_WAIT));
}

void AdsOverlayController::OnClosePanel() {
  // Stopped first, so an overlay closed early does not ask for an ad when the wait would have
  // ended.
  _timer.StopTimer();
  ReactivePanelControllerBase::OnClosePanel();
}

// ---- Booster offer ------------------------------------------------------------------------------

void AdvBoosterOverlayController::SetFreeAdsButton(bool isFree) {
  if (auto* ads = Panel().AdsButton()) {
    ads->SetIconVisability(!isFree);
    ads->SetText(isFree ? "Free" : "Get It!");
  }
}

void AdvBoosterOverlayController::EnableAdsButton(bool enable) {
  if (auto* ads = Panel().AdsButton()) ads->SetEnable(enable);
}

// Arms one close event. Without this call, closing by the button reports nothing; once the event
// is sent, it has to be armed again.
void AdvBoosterOverlayController::SetAnalyticsDescription(const std::string& description) {
  _analyticsDescription = description;
  _sendCloseEvent = true;
}

void AdvBoosterOverlayController::OnOpen() {
  ReactivePanelControllerBase::OnOpen();
  View& view = Panel();
  _compositeDisposable.Add(view.OnCloseClick().Subscribe([this](Unit) { OnCloseClick(); }));
  _compositeDisposable.Add(view.OnAdsClick().Subscribe([this](Unit) {
    // Listeners run while the panel is still open. This path closes directly and sends neither the
    // close event nor the cancel.
    _onStartAds.Execute();
    Close();
  }));
}

void AdvBoosterOverlayController::OnCloseClick() {
  if (_sendCloseEvent)
    if (auto* analytics = Analytics::AnalyticsManager::Instance()) {
      analytics->SendCloseAdvBoosterPanelEvent(_analyticsDescription);
      // Cleared only once the event has gone out, so a second click cannot report the same close
      // again.
      _sendCloseEvent = false;
    }
  _onCancel.Execute();
  Close();
}

// ---- Booster timer ------------------------------------------------------------------------------

BoosterEffectWindowController::~BoosterEffectWindowController() {
  // The tweens act on the view, and the countdown's end calls back into this object, so neither
  // may outlive it.
  _timerTweener.Kill();
  _fillTween.Kill();
}

// Rounds up, so a started second still counts: 2.1 gives 3 and 0.4 gives 1. Only exactly zero
// gives empty text, which is the value the countdown ends on.
std::string BoosterEffectWindowController::TimerText(float seconds) {
  if (seconds == 0) return {};
  return std::to_string(static_cast<int>(std::ceil(seconds)));
}

void BoosterEffectWindowController::SetTimerDuration(float seconds) {
  _timerDuration = seconds;
  // The old subscription is dropped before the property is replaced, so just one source writes the
  // timer text.
  _timerText.Dispose();
  _currentTime = std::make_shared<platform::reactive::ReactiveProperty<float>>(seconds);
  // A reactive property passes its current value on when subscribed to, so the full duration shows
  // before the countdown starts.
  _timerText = _currentTime->Subscribe([this](float value) { Panel().SetTimer(TimerText(value)); });
}

void BoosterEffectWindowController::StartTimer() {
  View& view = Panel();
  // A restart during a run would otherwise leave two tweens writing to the same fill and the same
  // text.
  _fillTween.Kill();
  _timerTweener.Kill();
  view.SetBoosterEffectActive(true);
  SetAdsButtonActive(false);
  if (auto* fill = view._timerBackground.Get()) {
    fill->SetFillAmount(0);
    // Fills at the rate the time runs down: with 10 seconds, after 4 of them the fill is 0.4 and
    // the text reads 6.
    _fillTween = platform::tween::FillTo(*fill, 1.0f, _timerDuration).SetEase(platform::tween::Ease::Linear);
  }
  // Covers a start without an earlier SetTimerDuration, using the duration the field already
  // holds.
  if (!_currentTime) SetTimerDuration(_timerDuration);
  // The tween keeps its own share of the property, so a call to SetTimerDuration during the run
  // cannot free what it writes to. The running count keeps its old length.
  auto time = _currentTime;
  _timerTweener = platform::tween::Tween::To(_timerDuration, 0.0f, _timerDuration,
                                             [time](float value) { time->SetValue(value); })
                      .SetEase(platform::tween::Ease::Linear)
                      .OnComplete([this] {
                        // The booster can be taken once more.
                        Panel().SetBoosterEffectActive(false);
                        // The button stays hidden for the whole run, so a booster cannot be taken
                        // on top of a running one.
                        SetAdsButtonActive(true);
                      });
}

void BoosterEffectWindowController::SetAdsButtonActive(bool active) {
  if (auto* ads = Panel()._adsButton.Get()) ads->GetGameObject().SetActive(active);
}

// Without a button the result is an empty subscription and the action never runs. An empty action
// is accepted, and its clicks do nothing.
platform::reactive::Disposable BoosterEffectWindowController::BindAdsButtonClick(std::function<void()> action) {
  auto* ads = Panel()._adsButton.Get();
  if (!ads) return {};
  return ads->OnClick().Subscribe([action = std::move(action)](Unit) {
    if (action) action();
  });
}

void BoosterEffectWindowController::OnOpen() {
  ReactivePanelControllerBase::OnOpen();
  // Stops only the fill, which stays where it is; a countdown still under way goes on and ends as
  // usual.
  _fillTween.Kill();
}

}  // namespace Kordel::Script::UI::Controller
