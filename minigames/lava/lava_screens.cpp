/*
 * Connects the lava screens' widgets to plain calls and click streams that the game manager can
 * use. The view classes tolerate missing widgets through the helpers below, and the controllers
 * attach their behaviour each time a panel opens. On the two result overlays a click has two
 * listeners: the controller here closes the panel, while the game manager decides where to go
 * next.
 */
#include "minigames/lava/lava_screens.h"

#include "platform/engine/game_object.h"
#include "ui/hud/pause_overlay.h"
#include "ui/views/currency_view.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::Core::MiniGames::Lava {

using platform::reactive::Unit;

namespace {

// A missing button gives a stream that never fires, so callers can subscribe without a null check.
Clicks ClicksOf(const platform::Ref<FeelButton>& button) {
  return button ? button->OnClick.AsObservable() : platform::reactive::Never<Unit>();
}
// The reference is resolved on each call, so an unassigned or vanished object is skipped.
void Activate(const platform::Ref<platform::GameObject>& object, bool active) {
  if (auto* alive = object.Get()) alive->SetActive(active);
}
void Write(const platform::Ref<ShadowedText>& text, const std::string& words) {
  if (auto* alive = text.Get()) alive->SetText(words);
}
// The counter's binding lasts while the screen is open.
void BindCoins(platform::Ref<UI::View::Component::CurrencyView> counter, Currencies::ICurrencyProvider* currencies,
               bool isCore, platform::reactive::CompositeDisposable& group) {
  // Without a widget or a currency provider nothing is bound and nothing is registered for
  // release.
  auto* view = counter.Get();
  if (!view || !currencies) return;
  view->Init(currencies->GetCurrency(Currencies::CurrencyType::Coin), isCore);
  // The lambda keeps the reference, not the raw pointer, and resolves it again on release, because
  // the widget may be gone by then.
  group.Add(platform::reactive::Disposable::Create([counter] {
    if (auto* alive = counter.Get()) alive->Dispose();
  }));
}

}  // namespace

// ---- Window --------------------------------------------------------------------------------------

Clicks LavaGameWindow::OnPauseClick() const { return ClicksOf(_pauseButton); }
void LavaGameWindow::SetLevelInfo(const std::string& text) { Write(_levelText, text); }
void LavaGameWindow::SetInfo(const std::string& text) { Write(_messageText, text); }
// -1 blanks the display, while 0 is still written as "0".
void LavaGameWindow::SetTime(int time) { Write(_timeText, time == -1 ? std::string() : std::to_string(time)); }
void LavaGameWindow::ShowInfo(bool show) { Activate(_infoPanel, show); }
void LavaGameWindow::ShowJoystick(bool show) { Activate(_joystick, show); }

void LavaGameWindowController::OnOpenPanel() {
  ReactivePanelControllerBase::OnOpenPanel();
  // Loaded on the first opening and reused afterwards, unlike the subscriptions below, which are
  // made again on each opening.
  if (auto* panels = GetPanelManager(); panels && !_pauseOverlayController)
    _pauseOverlayController = panels->LoadPanel<UI::Controller::PauseOverlayController>();
  BindCoins(Panel()._coinCurrencyView, _currencyProvider, true, _compositeDisposable);
  // Looks at the controller when the click arrives, so without a panel manager the button just
  // does nothing.
  _compositeDisposable.Add(Panel().OnPauseClick().Subscribe([this](Unit) {
    if (_pauseOverlayController) _pauseOverlayController->Open();
  }));
  // Opening the window also requests the map's start interstitial. Nothing waits for its result,
  // so the game goes on whether or not an ad appears.
  if (auto* interstitial =
          _advertisementManager ? _advertisementManager->GetPresenter(Advertisement::AdsEnum::Interstitial) : nullptr)
    interstitial->ShowAds(kStartMapPlacement, false);
}

// ---- Victory -------------------------------------------------------------------------------------

Clicks LavaGameVictoryOverlay::OnNextClick() const { return ClicksOf(_nextButton); }
Clicks LavaGameVictoryOverlay::OnExitClick() const { return ClicksOf(_exitButton); }
Clicks LavaGameVictoryOverlay::OnWatchAdClick() const {
  // This button is a widget of its own type with its own click stream, so ClicksOf does not fit,
  // but a missing one is treated the same way.
  return _watchAdButton ? _watchAdButton->OnClick() : platform::reactive::Never<Unit>();
}

void LavaGameVictoryOverlayController::OnOpenPanel() {
  ReactivePanelControllerBase::OnOpenPanel();
  auto& view = Panel();
  // Only closes the panel; the restart or the way to the menu comes from LavaGameManager's own
  // subscription to the same click.
  _compositeDisposable.Add(view.OnNextClick().Subscribe([this](Unit) { Close(); }));
  _compositeDisposable.Add(view.OnExitClick().Subscribe([this](Unit) { Close(); }));
  // Resets the ad icons, which may still show the collected state from an earlier opening.
  ShowAdCollected(false);
  BindCoins(view._coinCurrencyView, _currencyProvider, false, _compositeDisposable);
}

// Only writes the label, 100 becoming "+ 100"; the coins themselves are granted by the game
// manager.
void LavaGameVictoryOverlayController::SetCoins(int amount) {
  if (auto* text = Panel()._rewardText.Get()) text->SetText("+ " + std::to_string(amount));
}

void LavaGameVictoryOverlayController::ShowRewardButton(bool enable) {
  if (auto* button = Panel()._watchAdButton.Get()) button->SetEnable(enable);
}

// The two icons are always switched in opposite directions, so the video icon and the collected
// mark do not show together.
void LavaGameVictoryOverlayController::ShowAdCollected(bool collected) {
  Activate(Panel()._adCollected, collected);
  Activate(Panel()._videoAdIcon, !collected);
}

// ---- Defeat --------------------------------------------------------------------------------------

Clicks LavaGameDefeatOverlay::OnRestartClick() const { return ClicksOf(_restartButton); }
Clicks LavaGameDefeatOverlay::OnExitClick() const { return ClicksOf(_exitButton); }

void LavaGameDefeatOverlayController::OnOpenPanel() {
  ReactivePanelControllerBase::OnOpenPanel();
  // As on the victory overlay, these close the panel and leave the scene change to the game
  // manager.
  _compositeDisposable.Add(Panel().OnRestartClick().Subscribe([this](Unit) { Close(); }));
  _compositeDisposable.Add(Panel().OnExitClick().Subscribe([this](Unit) { Close(); }));
}

}  // namespace Kordel::Script::Core::MiniGames::Lava
