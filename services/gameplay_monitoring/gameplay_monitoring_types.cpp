/*
 * Makes the monitoring installer and the reward config known to the content type registry under
 * literal names, each with the fields that content may fill in.
 */
#include "services/gameplay_monitoring/gameplay_monitoring_types.h"

#include "platform/content/type_registry.h"
#include "services/gameplay_monitoring/gameplay_monitoring_service.h"

namespace Kordel::Script::Services::GamePlayMonitoring {

void RegisterGameplayMonitoringTypes() {
  // A function-local static is initialized once, even with concurrent callers, so later calls skip
  // the registration.
  static const bool registered = [] {
    platform::TypeRegistry::Component<GameplayMonitoringInstaller>(
        "_Kordel.Script.Services.GamePlayMonitoring.GameplayMonitoringInstaller")
        .Field("_interstitialRewardConfig", &GameplayMonitoringInstaller::_interstitialRewardConfig);
    platform::TypeRegistry::Asset<InterstitialRewardConfig>("_Kordel.Script.Services.GamePlayMonitoring.InterstitialRewardConfig")
        .Field("_reward", &InterstitialRewardConfig::_reward)
        .Field("_icon", &InterstitialRewardConfig::_icon);
    return true;
  }();
  (void)registered;
}

}  // namespace Kordel::Script::Services::GamePlayMonitoring
