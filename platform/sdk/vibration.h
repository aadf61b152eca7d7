#pragma once

#include <vector>

namespace platform::sdk {

// Short haptic pulses. The stand-in records them so a test or the desktop can show them.
class IVibration {
 public:
  virtual ~IVibration() = default;
  virtual void Initialize() = 0;
  virtual void Pulse(int milliseconds) = 0;
};

class VibrationStandIn final : public IVibration {
 public:
  void Initialize() override { initialized_ = true; }
  void Pulse(int milliseconds) override { pulses_.push_back(milliseconds); }
  bool Initialized() const { return initialized_; }
  const std::vector<int>& Pulses() const { return pulses_; }

 private:
  bool initialized_ = false;
  std::vector<int> pulses_;
};

}  // namespace platform::sdk

namespace platform::sdk {
// The process-wide vibration service; the stand-in unless a host installs another.
IVibration& Vibration();
void SetVibration(IVibration* vibration);
}  // namespace platform::sdk
