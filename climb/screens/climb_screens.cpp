/*
 * Button presses on the headless screens become the commands and callbacks a climb session listens
 * to. The skin choice also ties a keyboard and pointer watcher to its open state.
 */
#include "climb/screens/climb_screens.h"

#include "platform/engine/engine.h"
#include "platform/input/input_system.h"

namespace Kordel::Script::Core::Ascendo::Screens {

void HeadlessPauseOverlay::PressMainMenu() {
  _onSessionInterrupt.Execute();
  Close();
}

void StandInPress::Start(std::function<void()> onPress) {
  // Without this a second Start would overwrite the id and leave the earlier handler registered.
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
  // Zero means no handler, so repeated calls, including the destructor's, do nothing.
  if (!_handler) return;
  if (platform::Engine* engine = platform::Engine::CurrentOrNull()) engine->RemovePhaseHandler(_handler);
  _handler = 0;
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
  // Closed first, so subscribers to the answer find the popup already shut.
  Close();
  _onSkipClick.Execute(skip);
}

void HeadlessNoAdsOfferOverlay::CloseOffer(bool bought) {
  auto callback = std::move(_callback);
  // A moved-from std::function has an unspecified state, hence the explicit null. It comes before
  // the call, so a callback set from inside the old one is kept.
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
    // An empty action is accepted and ignored.
    if (action) action();
  });
}

}  // namespace Kordel::Script::Core::Ascendo::Screens
