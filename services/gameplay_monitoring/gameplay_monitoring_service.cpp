/*
 * Attaches a list of gameplay observers and detaches them again, with one flag guarding both
 * directions. Construction starts tracking; Dispose and the destructor both stop it, and whichever
 * comes second finds the flag down and does nothing. The installer binds the reward observer only
 * when its config is set.
 */
#include "services/gameplay_monitoring/gameplay_monitoring_service.h"

#include "foundation/bootstrap/container_builder_extensions.h"
#include "platform/core/log.h"
#include "services/gameplay_monitoring/interstitial_reward_processor.h"

namespace Kordel::Script::Services::GamePlayMonitoring {

GameplayMonitoringService::GameplayMonitoringService(Handlers handlers) : _handlers(std::move(handlers)) {
  StartTracking();
}

GameplayMonitoringService::~GameplayMonitoringService() { StopTracking(); }

void GameplayMonitoringService::StartTracking() {
  // Twice would attach each handler twice.
  if (_tracking) return;
  _tracking = true;
  // Handlers attach in list order, and null entries are skipped.
  for (auto& handler : _handlers)
    if (handler) handler->Attach();
}

void GameplayMonitoringService::StopTracking() {
  if (!_tracking) return;
  _tracking = false;
  for (auto& handler : _handlers)
    if (handler) handler->Detach();
}

void GameplayMonitoringService::Dispose() { StopTracking(); }

void GameplayMonitoringInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  if (auto config = _interstitialRewardConfig.Shared()) {
    builder.RegisterInstance(config).AsSelf();
    builder.Register<InterstitialRewardProcessor>(platform::di::Lifetime::Singleton).As<IGameInteractionHandler>();
  } else {
    platform::Log::Error("[GameplayMonitoringInstaller] No interstitial reward config is set; no interstitial reward");
  }
  // Bound even without the config, so the service itself can still be resolved.
  ContainerBuilderExtensions::AddNonLazySingleton<IGameplayMonitoringService, GameplayMonitoringService>(builder, 1);
}

}  // namespace Kordel::Script::Services::GamePlayMonitoring
