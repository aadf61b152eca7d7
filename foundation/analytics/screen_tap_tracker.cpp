#include "foundation/analytics/screen_tap_tracker.h"

namespace Kordel::Script::Analytics {

void ScreenTapTracker::SetScreenTapHandler(IScreenTapHandler* handler) {
  Unsubscribe();
  _screenTapHandler = handler;
  Subscribe();
}

void ScreenTapTracker::StartScreenTapTrack() {
  _isTracking = true;
  _screenTapCount = 0;
}

void ScreenTapTracker::StopScreenTapTrack() {
  _isTracking = false;
  Unsubscribe();
}

void ScreenTapTracker::Subscribe() {
  if (_isSubscribed || !_screenTapHandler) return;
  _isSubscribed = true;
  _tapToken = _screenTapHandler->OnScreenClick().Add([this] { OnScreenTap(); });
}

void ScreenTapTracker::Unsubscribe() {
  if (!_isSubscribed || !_screenTapHandler) return;
  _isSubscribed = false;
  _screenTapHandler->OnScreenClick().Remove(_tapToken);
  _tapToken = {};
}

void ScreenTapTracker::OnScreenTap() {
  if (_isTracking) ++_screenTapCount;
}

}  // namespace Kordel::Script::Analytics
