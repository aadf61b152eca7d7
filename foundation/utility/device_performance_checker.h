#pragma once

#include "foundation/utility/banner_disposer.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"

namespace Kordel::Script::Utility {

// Caps the frame rate at 30 on a device found too slow, once and for good; 60 otherwise.
class DevicePerformanceChecker final : public platform::Behaviour {
 public:
  static constexpr const char* LOW_END_DEVICE_KEY = "IsLowEndDevice";
  static constexpr float SmoothingFactor = 0.1f;
  static constexpr int LowEndFrameRate = 30;
  static constexpr int DefaultFrameRate = 60;

  // Scene data.
  float _checkInterval = 15.0f;
  float _lowEndFpsThreshold = 40.0f;

  // Injected: the ads manager, whose banner goes on a device found too slow.
  void Construct(IBannerDisposer& advertisementManager) { _advertisementManager = &advertisementManager; }
  static inline const platform::di::Members<&DevicePerformanceChecker::Construct> InjectMembers{};
  void SetCheckInterval(float seconds) { _checkInterval = seconds; }
  void SetLowEndFpsThreshold(float fps) { _lowEndFpsThreshold = fps; }
  IBannerDisposer* AdvertisementManager() const { return _advertisementManager; }

  bool IsLowEndDevice() const { return _isLowEndDevice; }
  float SmoothedFps() const { return _smoothedFPS; }

  void Start() override;
  void Update() override;

 private:
  void MarkLowEnd();

  float _timeElapsed = 0.0f;
  float _smoothedFPS = 60.0f;
  bool _isLowEndDevice = false;
  IBannerDisposer* _advertisementManager = nullptr;
};

}  // namespace Kordel::Script::Utility
