#pragma once

#include <memory>

#include "meta/rewards/reward_controller.h"
#include "meta/rewards/reward_services_provider.h"
#include "platform/di/installer.h"
#include "platform/engine/component.h"

namespace Kordel::Script::Meta {

// Binds the shared reward services and the bundle grant; when it starts, fills the services
// and initialises the skin manager, before anything grants or reads a skin.
class RewardInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  void InstallBindings(platform::di::ContainerBuilder& builder) override;
  void Start() override;
  RewardServicesProvider* Provider() const { return _provider.get(); }

 private:
  std::shared_ptr<RewardServicesProvider> _provider;
  platform::di::LifetimeScope* _scope = nullptr;
};

}  // namespace Kordel::Script::Meta
