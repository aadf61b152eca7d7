/*
 * Runs the pause popup: opening it wires the buttons, the sound toggle and the scene notice, then
 * takes one pause hold; closing it gives the hold back. The menu button first tries an
 * interstitial, and the end of that attempt leads to ToMainMenu, which releases the hold, reports
 * the interrupt and loads the menu scene.
 */
#include "ui/hud/pause_overlay.h"

#include "ui/hud/ad_attempt.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/small_widgets.h"

namespace Kordel::Script::UI::View::Overlay {

void PauseOverlay::OnOpen() {
  if (auto* toggle = _toggleSound.Get()) toggle->Initialize();
  ReactivePanelBase::OnOpen();
}

void PauseOverlay::OnClose() {
  ReactivePanelBase::OnClose();
  if (auto* toggle = _toggleSound.Get()) toggle->Dispose();
}

}  // namespace Kordel::Script::UI::View::Overlay

namespace Kordel::Script::UI::Controller {

using Advertisement::AdsEnum;
using platform::reactive::Unit;

void PauseOverlayController::SetServices(Core::Sounds::ISoundManager* sound, Advertisement::IAdvertisementManager* ads,
                                         SceneManager* scenes, SceneLoadNotifier* notifier,
                                         Services::IPauseService* pause) {
  _soundManager = sound;
  _advertisementManager = ads;
  _sceneManager = scenes;
  _sceneLoadNotifier = notifier;
  // Not to be swapped while a hold is taken: taking and releasing each look the service up anew,
  // so the release would reach a different count.
  _pauseService = pause;
}

// One hold per opening, released once: leaving for the menu releases it before the scene switch
// closes the popup.
void PauseOverlayController::HoldPause() {
  // A repeated open adds no second hold, which the single release could not undo.
  if (_pauseHeld) return;
  _pauseHeld = true;
  (_pauseService ? *_pauseService : _ownPause).AddPause();
}

void PauseOverlayController::ReleasePause() {
  if (!_pauseHeld) return;
  _pauseHeld = false;
  (_pauseService ? *_pauseService : _ownPause).RemovePause();
}

void PauseOverlayController::OnOpenPanel() {
  View& view = Panel();
  if (auto* toggle = view._toggleSound.Get()) {
    // Set before listening, so the initial state is never written back.
    if (_soundManager) toggle->SetToggle(_soundManager->IsSoundEnabled());
    _compositeDisposable.Add(toggle->OnToggleChanged.Subscribe([this](bool enable) {
      if (_soundManager) _soundManager->EnableSound(enable);
    }));
  }
  if (auto* close = view._closePauseOverlay.Get())
    _compositeDisposable.Add(close->OnClick.Subscribe([this](Unit) { Close(); }));
  if (auto* menu = view._openMenu.Get())
    _compositeDisposable.Add(menu->OnClick.Subscribe([this](Unit) { OpenMenu(); }));
  if (_sceneLoadNotifier)
    _compositeDisposable.Add(_sceneLoadNotifier->ContentLoadBegan().Subscribe([this](Unit) { Close(); }));
  ReactivePanelControllerBase::OnOpenPanel();
  HoldPause();
}

void PauseOverlayController::OnClosePanel() {
  ReactivePanelControllerBase::OnClosePanel();
  // Does nothing if ToMainMenu has already released the hold, so another holder's pause stays
  // intact.
  ReleasePause();
}

void PauseOverlayController::OpenMenu() {
  auto* interstitial = _advertisementManager ? _advertisementManager->GetPresenter(AdsEnum::Interstitial) : nullptr;
  if (!interstitial) {
    ToMainMenu();
    return;
  }
  // A refused show raises the load failure at once, which counts as the end of the attempt.
  _adsDisposable.Clear();
  // Subscribed before ShowAds, or a refusal raised inside that call would go unheard and the
  // player would stay in the popup.
  _adsDisposable.Add(AdAttemptEnded(*interstitial).Subscribe([this](Unit) { ToMainMenu(); }));
  interstitial->ShowAds(kExitPlacement, false);
}

void PauseOverlayController::ToMainMenu() {
  // Drops the ad subscription first, so a further end signal from the same attempt cannot load the
  // menu twice.
  _adsDisposable.Clear();
  ReleasePause();
  _onSessionInterrupt.Execute();
  if (_sceneManager) _sceneManager->LoadScene(kMenuScene, true);
}

}  // namespace Kordel::Script::UI::Controller
