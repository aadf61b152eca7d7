#include "platform/sdk/android_bridge.h"

#include <stdexcept>

#include "platform/engine/application.h"
#include "platform/core/log.h"

namespace platform::sdk {
namespace {
AndroidBridgeStandIn& StandIn() {
  static AndroidBridgeStandIn standIn;
  return standIn;
}
IAndroidBridge* g_bridge = nullptr;
}  // namespace

int AndroidBridgeStandIn::PackageVersionCode() const {
  if (failure_) throw std::runtime_error(*failure_);
  return versionCode_.value_or(-1);
}

std::string AndroidBridgeStandIn::PackageName() const { return Application::Identifier(); }

void AndroidBridgeStandIn::OpenAppNotificationSettings() {
  Log::Info("[AndroidBridge] Notification settings are opened on Android only.");
}

IAndroidBridge& AndroidBridge() { return g_bridge ? *g_bridge : StandIn(); }
void SetAndroidBridge(IAndroidBridge* bridge) { g_bridge = bridge; }

}  // namespace platform::sdk
