#pragma once

#include "platform/engine/callback_list.h"

namespace Kordel::Script::UI::View::Component::ParticleOnClickSpawner {

// A source of screen taps for the first-time-user analytics.
class IScreenTapHandler {
 public:
  virtual ~IScreenTapHandler() = default;
  virtual platform::CallbackList<>& OnScreenClick() = 0;
};

// Counts the screen taps of a first session between two first-time-user reports. One per run,
// bound where the tap particles are; the tap source (the click-particle spawner) registers
// itself when it is made and leaves when it goes.
class ScreenTapTracker {
 public:
  ScreenTapTracker() = default;
  ~ScreenTapTracker();
  ScreenTapTracker(const ScreenTapTracker&) = delete;
  ScreenTapTracker& operator=(const ScreenTapTracker&) = delete;

  // Leaves the current source and listens to the new one (none for null).
  void SetScreenTapHandler(IScreenTapHandler* handler);
  IScreenTapHandler* ScreenTapHandler() const { return _screenTapHandler; }

  // Tracking on, count 0.
  void StartScreenTapTrack();
  // Tracking off, and the source is left until a new one is set.
  void StopScreenTapTrack();
  void ResetScreenTapTrack() { _screenTapCount = 0; }

  int ScreenTapCount() const { return _screenTapCount; }
  bool IsTracking() const { return _isTracking; }
  bool IsSubscribed() const { return _isSubscribed; }

 private:
  void Subscribe();
  void Unsubscribe();
  void OnScreenTap();

  bool _isTracking = false;
  int _screenTapCount = 0;
  IScreenTapHandler* _screenTapHandler = nullptr;
  bool _isSubscribed = false;
  platform::CallbackList<>::Token _token{};
};

}  // namespace Kordel::Script::UI::View::Component::ParticleOnClickSpawner
