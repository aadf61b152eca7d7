#pragma once

#include <memory>

#include "foundation/account/application_data_saver.h"
#include "foundation/bootstrap/bootstrap_flow.h"
#include "foundation/contracts/meta_services.h"
#include "foundation/runtime/routine_runner/routine_runner.h"
#include "platform/content/asset.h"
#include "platform/di/installer.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/component.h"

namespace Kordel::Script::Installers {

// Builds the "Shared" scope from the installers under one object (active ones, in hierarchy
// order) and puts the scene's own scope under it.
class SharedScopeInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  platform::Ref<platform::GameObject> _sharedScopeInstallers;
  void InstallBindings(platform::di::ContainerBuilder& builder) override;
  const std::shared_ptr<platform::di::LifetimeScope>& Shared() const { return shared_; }

 private:
  std::shared_ptr<platform::di::LifetimeScope> shared_;
};

// One scene manager under an object that survives scene loads, for both of its contracts.
class SceneManagerInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  platform::Ref<platform::GameObject> _container;
  void InstallBindings(platform::di::ContainerBuilder& builder) override;
};

// Reads the bundle version while binding; builds the start-up flow once the container is built
// and runs it on the routine runner when the component starts.
class BootstrapFlowInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  platform::AssetRef<::Kordel::Script::Meta::MapViewDataConfig> _startMapDataConfig;
  bool _startCoreOnFirstLaunch = true;
  // Bound for every wait of the flow.
  float _waitTimeoutSeconds = 10;

  void InstallBindings(platform::di::ContainerBuilder& builder) override;
  void Start() override;
  BootstrapFlow* Flow() const { return _bootstrapFlow.get(); }

 private:
  std::shared_ptr<BootstrapFlow> _bootstrapFlow;
  Services::RoutineRunner::IRoutineRunner* _routineRunner = nullptr;
};

class RoutineRunnerInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  platform::Ref<Services::RoutineRunner::RoutineRunner> _routineRunner;
  void InstallBindings(platform::di::ContainerBuilder& builder) override;
};

class InputBlockerServiceInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  void InstallBindings(platform::di::ContainerBuilder& builder) override;
};

class TimerServiceInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  void InstallBindings(platform::di::ContainerBuilder& builder) override;
};

// Loads the account at once and binds it with its currencies and the per-run climb data; tells
// the store-review prompt whether the player still wants it.
class AccountDataControllerInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  platform::Ref<Data::ApplicationDataSaver> _applicationDataSaver;
  // The scene's store-review prompt: a component that implements RateUs::IRateUsPrompt.
  platform::Ref<platform::Component> _rateUsController;
  void InstallBindings(platform::di::ContainerBuilder& builder) override;
};

// Marks its object to survive scene loads.
class ToDontDestroyOnLoad final : public platform::Component {
 public:
  void Awake() override;
};

// Switches to the climb maps scene with a transition when it starts.
class Meta final : public platform::Behaviour {
 public:
  void Construct(KV::SomeProject::Infrastructure::SceneManager::ISceneManager& sceneManager) {
    _sceneManager = &sceneManager;
  }
  static inline const platform::di::Members<&Meta::Construct> InjectMembers{};
  void Start() override { ToCore(); }
  void ToCore();

 private:
  KV::SomeProject::Infrastructure::SceneManager::ISceneManager* _sceneManager = nullptr;
};

}  // namespace Kordel::Script::Installers
