#include "foundation/utility/device_performance_checker.h"

#include "foundation/utility/float_text.h"
#include "platform/engine/application.h"
#include "platform/core/log.h"
#include "platform/engine/stored_settings.h"
#include "platform/engine/time.h"

namespace Kordel::Script::Utility {

void DevicePerformanceChecker::Start() {
  _isLowEndDevice = platform::StoredSettings::GetInt(LOW_END_DEVICE_KEY, 0) == 1;
  platform::Application::SetTargetFrameRate(_isLowEndDevice ? LowEndFrameRate : DefaultFrameRate);
}

void DevicePerformanceChecker::Update() {
  if (_isLowEndDevice) return;
  const float frame = platform::Time::UnscaledDeltaTime();
  if (frame <= 0.0f) return;  // no real time passed: no rate to measure
  _smoothedFPS = _smoothedFPS * (1.0f - SmoothingFactor) + (1.0f / frame) * SmoothingFactor;
  _timeElapsed += frame;
  if (_timeElapsed < _checkInterval) return;
  platform::Log::Info("Сглаженное среднее FPS за 15 секунд: " + FloatText(_smoothedFPS));
  if (_smoothedFPS < _lowEndFpsThreshold) MarkLowEnd();
  _timeElapsed = 0.0f;
}

void DevicePerformanceChecker::MarkLowEnd() {
  _isLowEndDevice = true;
  platform::Log::Info("Устройство определено как low-end - сглаженное FPS: " + FloatText(_smoothedFPS));
  platform::StoredSettings::SetInt(LOW_END_DEVICE_KEY, 1);
  platform::StoredSettings::Save();
  if (_advertisementManager) _advertisementManager->DisposeBannerPresenter();
  platform::Application::SetTargetFrameRate(LowEndFrameRate);
}

}  // namespace Kordel::Script::Utility
