#pragma once

namespace Kordel::Script::Analytics {

// Counts the screen taps of a first session for the first-time analytics events.
class IScreenTapTracker {
 public:
  virtual ~IScreenTapTracker() = default;
  virtual void StartScreenTapTrack() = 0;
  virtual bool IsTracking() const = 0;
};

// Until the analytics layer lands: remembers that tracking was asked for.
class ScreenTapTrackerStandIn final : public IScreenTapTracker {
 public:
  void StartScreenTapTrack() override { tracking_ = true; }
  bool IsTracking() const override { return tracking_; }

 private:
  bool tracking_ = false;
};

}  // namespace Kordel::Script::Analytics
