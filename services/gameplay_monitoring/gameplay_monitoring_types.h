#pragma once

namespace Kordel::Script::Services::GamePlayMonitoring {

// Registers the gameplay monitoring installer. Safe to call more than once.
void RegisterGameplayMonitoringTypes();

}  // namespace Kordel::Script::Services::GamePlayMonitoring
