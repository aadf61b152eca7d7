/*
 * Decides whether a press at the gate starts the ride at once or shows the ad overlay first. Both
 * ways end in ApplyReward, which starts the ride, and the ride's start event then switches the
 * gate off until the ride is over. The pointer is locked while the overlay is up and must be
 * released on every way out.
 */
#include "minigames/attractions/attraction_adv_booster.h"

#include "minigames/attractions/attraction_controller_base.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Ascendo::Boosters {

void AttractionAdvBooster::StartHook() {
  _isFree = !_startWithAd;
  if (_playerTriggerButton) _playerTriggerButton->SetAdvTarget(_startWithAd);
  if (auto* controller = _attractionController.Get()) {
    // Remembers the controller that was subscribed to, so Dispose removes the handler from that
    // one even if the field is changed later.
    _subscribed = _attractionController;
    _startToken = controller->OnAttractionStart.Add([this](bool started) { OnAttractionStart(started); });
  }
}

void AttractionAdvBooster::Dispose() {
  AdvRewardOverlayActivator::Dispose();
  if (auto* controller = _subscribed.Get()) controller->OnAttractionStart.Remove(_startToken);
  _subscribed = {};
  _startToken = {};
}

void AttractionAdvBooster::StartAttraction() {
  if (_isFree) {
    // Spent before the ride starts, so the next press goes to the ad.
    _isFree = false;
    if (_playerTriggerButton) _playerTriggerButton->SetAdvTarget(true);
    ApplyReward();
    return;
  }
  if (_targetPointer) _targetPointer->Hide(true);
  ShowOverlay();
}

void AttractionAdvBooster::ApplyReward() {
  if (_targetPointer) _targetPointer->Hide(false);
  if (_attractionController) _attractionController->StartAttraction();
  // Lets go of the button by hand, so that it can be pressed again after the ride.
  if (_playerTriggerButton) _playerTriggerButton->PlayerExit();
}

void AttractionAdvBooster::OnClose() {
  // Closed without a reward (cancel, no ad) or on the way to it: either way the lock goes,
  // else no walk-in button of the map could show its pointer again.
  UnlockPointer();
}

void AttractionAdvBooster::ResetToFree() {
  if (_playerTriggerButton) _playerTriggerButton->SetAdvTarget(false);
  _isFree = true;
}

void AttractionAdvBooster::OnAttractionStart(bool started) {
  GetGameObject().SetActive(!started);
  if (!started) UnlockPointer();
}

void AttractionAdvBooster::UnlockPointer() {
  auto* pointer = _targetPointer.Get();
  // An unlocked pointer is left alone, as it may be showing for a button the player is standing
  // in.
  if (!pointer || !pointer->IsLocked()) return;
  pointer->Show(true);
  pointer->Hide(false);
}

}  // namespace Kordel::Script::Core::Ascendo::Boosters

namespace Kordel::Script::Core::MiniGames::Attractions {

void DevActivateAttractionTrigger::OnPlayerEnter(platform::physics::Collider*) { _onPlayerEnter.Invoke(); }

void AttractionTriggerButton::PlayerExitComplete() {
  if (IsButtonPressed()) ResetTrigger();
}

}  // namespace Kordel::Script::Core::MiniGames::Attractions
