#include "platform/sdk/vibration.h"

namespace platform::sdk {
namespace {
IVibration* g_vibration = nullptr;
}
IVibration& Vibration() {
  static VibrationStandIn standIn;
  return g_vibration ? *g_vibration : standIn;
}
void SetVibration(IVibration* vibration) { g_vibration = vibration; }
}  // namespace platform::sdk
