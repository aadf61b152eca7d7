#pragma once

#include <memory>
#include <vector>

#include "platform/di/container_builder.h"
#include "platform/di/installer.h"
#include "platform/di/object_resolver.h"
#include "platform/content/asset.h"
#include "platform/engine/component.h"
#include "services/gameplay_monitoring/interstitial_reward_config.h"

namespace Kordel::Script::Services::GamePlayMonitoring {

// An observer of gameplay that the monitoring service attaches for the life of its scope.
class IGameInteractionHandler {
 public:
  virtual ~IGameInteractionHandler() = default;
  virtual void Attach() = 0;
  virtual void Detach() = 0;
};

class IGameplayMonitoringService {
 public:
  virtual ~IGameplayMonitoringService() = default;
  virtual void StartTracking() = 0;
  virtual void StopTracking() = 0;
};

// Attaches every bound handler, in binding order, when it is made; detaches them when its
// scope is disposed.
class GameplayMonitoringService final : public IGameplayMonitoringService {
 public:
  using Handlers = std::vector<std::shared_ptr<IGameInteractionHandler>>;
  using InjectConstructor = platform::di::Constructor<Handlers>;

  explicit GameplayMonitoringService(Handlers handlers);
  ~GameplayMonitoringService() override;

  void StartTracking() override;
  void StopTracking() override;
  void Dispose();

 private:
  Handlers _handlers;
  bool _tracking = false;
};

// Binds the service so that it is made one frame after the container is built, with its one
// observer, the interstitial reward, and the reward's asset. Its scope must be built after the
// ads manager has started.
class GameplayMonitoringInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  platform::AssetRef<InterstitialRewardConfig> _interstitialRewardConfig;
  void InstallBindings(platform::di::ContainerBuilder& builder) override;
};

}  // namespace Kordel::Script::Services::GamePlayMonitoring
