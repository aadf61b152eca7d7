#pragma once

#include "platform/engine/callback_list.h"

namespace Kordel::Script::Analytics {

// A source of screen taps: raises OnScreenClick on every press of the screen.
class IScreenTapHandler {
 public:
  virtual ~IScreenTapHandler() = default;
  virtual platform::CallbackList<>& OnScreenClick() = 0;
};

// Counts the screen taps of a first session for the first-time analytics events. One per run:
// the tap particles hand it their tap source, the start-up flow starts it on a first launch,
// and the analytics hub reads, stops and resets it.
class IScreenTapTracker {
 public:
  virtual ~IScreenTapTracker() = default;
  virtual void SetScreenTapHandler(IScreenTapHandler* handler) = 0;
  virtual IScreenTapHandler* ScreenTapHandler() const = 0;
  virtual void StartScreenTapTrack() = 0;
  virtual void StopScreenTapTrack() = 0;
  virtual void ResetScreenTapTrack() = 0;
  virtual int ScreenTapCount() const = 0;
  virtual bool IsTracking() const = 0;
};

class ScreenTapTracker final : public IScreenTapTracker {
 public:
  ScreenTapTracker() = default;
  ~ScreenTapTracker() override { Unsubscribe(); }
  ScreenTapTracker(const ScreenTapTracker&) = delete;
  ScreenTapTracker& operator=(const ScreenTapTracker&) = delete;

  // Leaves the current source, then listens to the new one.
  void SetScreenTapHandler(IScreenTapHandler* handler) override;
  IScreenTapHandler* ScreenTapHandler() const override { return _screenTapHandler; }
  // Tracking on, count 0.
  void StartScreenTapTrack() override;
  // Tracking off and the source left; taps are heard again once a new source is set.
  void StopScreenTapTrack() override;
  void ResetScreenTapTrack() override { _screenTapCount = 0; }
  int ScreenTapCount() const override { return _screenTapCount; }
  bool IsTracking() const override { return _isTracking; }

 private:
  void Subscribe();
  void Unsubscribe();
  void OnScreenTap();

  bool _isTracking = false;
  int _screenTapCount = 0;
  IScreenTapHandler* _screenTapHandler = nullptr;
  bool _isSubscribed = false;
  platform::CallbackList<>::Token _tapToken{};
};

}  // namespace Kordel::Script::Analytics
