#include "climb/screens/climb_screens.h"

#include "foundation/account/account_data_controller.h"
#include "foundation/runtime/runtime_constants.h"
#include "foundation/scenes/scene_manager.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/input/input_system.h"

namespace Kordel::Script::Core::Ascendo::Screens {

void HeadlessPauseOverlay::PressMainMenu() {
  _onSessionInterrupt.Execute();
  Close();
}

void StandInPress::Start(std::function<void()> onPress) {
  Stop();
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  if (!engine) return;
  _handler = engine->AddPhaseHandler(platform::Phase::UIEvents, [onPress = std::move(onPress)] {
    using platform::input::Input;
    using platform::input::KeyCode;
    if (Input::Primary().down || Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) onPress();
  });
}

void StandInPress::Stop() {
  if (!_handler) return;
  if (platform::Engine* engine = platform::Engine::CurrentOrNull()) engine->RemovePhaseHandler(_handler);
  _handler = 0;
}

void HeadlessGameWindowAscendo::Open() {
  HeadlessScreen::Open();
  auto* account = _services.accountDataController;
  if (!account || !_map) return;
  const std::string map = _map->MapName();
  _tweenTimer.StartInfiniteTimer(account->GetAscendoLocationData(map).CurrentTimeOnMap);
  _tweenTimer.TimerCompositeDisposable.Add(_tweenTimer.TimeChanged.Subscribe([account, map](int seconds) {
    if (seconds % 3 == 0) account->UpdateAscendoLocationCurrentTime(map, seconds);
  }));
}

void HeadlessGameWindowAscendo::Close() {
  HeadlessScreen::Close();
  _tweenTimer.StopTimer();
}

void HeadlessCompleteAscendoSessionRewardWindow::Open() {
  if (IsOpen()) return;
  HeadlessScreen::Open();
  if (auto* currencies = _services.currencyProvider)
    currencies->GetCurrency(Currencies::CurrencyType::Coin)
        .ChangeCurrency(COIN_QUANTITY, "CompleteMap", "Core", "CompleteMap", true);
  _openedAt = platform::Time::UnscaledTime();
  _press.Start([this] { PressMainMenu(); });
}

void HeadlessCompleteAscendoSessionRewardWindow::Close() {
  HeadlessScreen::Close();
  _press.Stop();
  _adsDisposable.Clear();
  _isAdsShowed = false;
}

void HeadlessCompleteAscendoSessionRewardWindow::PressMainMenu() {
  if (!IsOpen() || _isAdsShowed || platform::Time::UnscaledTime() - _openedAt < DELAY_BEFORE_CLOSE) return;
  _isAdsShowed = true;
  auto* ads = _services.advertisementManager;
  Advertisement::IAdsPresenter* interstitial = ads ? ads->GetPresenter(Advertisement::AdsEnum::Interstitial) : nullptr;
  if (!interstitial) {
    GoToMainMenu();
    return;
  }
  _adsDisposable.Add(interstitial->OnAdsClosed().Subscribe([this](const std::string&) { GoToMainMenu(); }));
  _adsDisposable.Add(interstitial->OnAdsLoadFail().Subscribe([this] { GoToMainMenu(); }));
  interstitial->ShowAds(ADS_PLACEMENT, false);
}

void HeadlessCompleteAscendoSessionRewardWindow::GoToMainMenu() {
  _adsDisposable.Clear();
  _press.Stop();
  if (auto* scenes = _services.sceneManager)
    scenes->LoadScene(RuntimeConstants::Scenes::Meta, true);
  else
    platform::Log::Error("[CompleteAscendoSessionRewardWindow] No scene manager: staying on the map");
}

void HeadlessSkinChoiceOverlay::Open() {
  HeadlessScreen::Open();
  _press.Start([this] { Pick(); });
}

void HeadlessSkinChoiceOverlay::Close() {
  HeadlessScreen::Close();
  _press.Stop();
}

void HeadlessSkinChoiceOverlay::Pick() {
  _onSkinSelected.Execute();
  Close();
}

void HeadlessSkipLocationOverlay::Answer(bool skip) {
  Close();
  _onSkipClick.Execute(skip);
}

void HeadlessNoAdsOfferOverlay::CloseOffer(bool bought) {
  auto callback = std::move(_callback);
  _callback = nullptr;
  if (callback) callback(bought);
}

void HeadlessAdvBoosterOverlay::PressAds() {
  if (!IsOpen() || !_adsEnabled) return;
  _onStartAds.Execute();
  Close();
}

void HeadlessAdvBoosterOverlay::PressCancel() {
  if (!IsOpen()) return;
  _onCancel.Execute();
  Close();
}

platform::reactive::Disposable HeadlessBoosterEffectWindow::BindAdsButtonClick(std::function<void()> action) {
  return _onAds.Subscribe([action = std::move(action)] {
    if (action) action();
  });
}

}  // namespace Kordel::Script::Core::Ascendo::Screens
