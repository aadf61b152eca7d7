#include "services/gameplay_monitoring/gameplay_monitoring_types.h"

#include "platform/content/type_registry.h"
#include "services/gameplay_monitoring/gameplay_monitoring_service.h"

namespace Kordel::Script::Services::GamePlayMonitoring {

void RegisterGameplayMonitoringTypes() {
  static const bool registered = [] {
    platform::TypeRegistry::Component<GameplayMonitoringInstaller>(
        "_Kordel.Script.Services.GamePlayMonitoring.GameplayMonitoringInstaller");
    return true;
  }();
  (void)registered;
}

}  // namespace Kordel::Script::Services::GamePlayMonitoring
