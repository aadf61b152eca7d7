#include "climb/screens/climb_screens.h"

namespace Kordel::Script::Core::Ascendo::Screens {

void HeadlessPauseOverlay::PressMainMenu() {
  _onSessionInterrupt.Execute();
  Close();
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
