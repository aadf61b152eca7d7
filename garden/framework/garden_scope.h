#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/scenes/scene_manager.h"
#include "garden/framework/garden_config.h"
#include "garden/framework/garden_modules_manager.h"
#include "garden/runtime/garden_host.h"
#include "garden/runtime/garden_promise.h"
#include "platform/di/installer.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/component.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/subject.h"

namespace Torvel::MiniGame::Garden {

// The garden scene's one scope object: the installer of the garden scope (under the run's shared
// scope), the load requirement that holds the scene switch until every module has started, and
// the host of every garden routine.
//
// A start-up that fails (a bad save, a missing binding, a duplicate building, a cycle) fails the
// requirement, so the switch falls back to the main menu instead of leaving the loading screen up.
// Leaving the garden by any switch finishes the modules' release before the scene goes, so no
// cached panel keeps references into it.
class GardenScope final : public platform::Behaviour,
                          public platform::di::IInstaller,
                          public KV::SomeProject::Infrastructure::SceneManager::ISceneLoadRequirement,
                          public IGardenHost {
 public:
  // Set in code (tests); otherwise the asset at GardenConfig::kPath.
  std::shared_ptr<GardenConfig> _config;

  void InstallBindings(platform::di::ContainerBuilder& builder) override;

  int Priority() const override { return 0; }
  platform::Routine WaitUntilRequirementMet() override;
  bool IsInitialized() const { return _initialized; }
  const std::optional<std::string>& Failure() const { return _failure; }
  // Disposes the scope's disposable group.
  void Release();

  platform::reactive::Observable<float> OnLateTick() const override { return _lateTick.AsObservable(); }
  platform::RoutineHandle StartRoutine(platform::Routine routine) override {
    return Component::StartRoutine(std::move(routine));
  }
  void StopRoutine(platform::RoutineHandle& handle) override { Component::StopRoutine(handle); }
  void StopAllRoutines() override { Component::StopAllRoutines(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnBuilt(platform::di::LifetimeScope& scope);
  platform::Routine StartUp(std::function<void()> done);
  void Fail(const std::string& reason);
  void FinishRelease();

  bool _built = false;
  bool _initialized = false;
  std::optional<std::string> _failure;
  std::weak_ptr<platform::di::LifetimeScope> _scope;
  std::shared_ptr<GardenPromise<GardenVoid, GardenError>> _startUp;
  std::unique_ptr<platform::reactive::CompositeDisposable> _disposables;
  platform::reactive::Disposable _leaving;
  platform::reactive::Subject<float> _lateTick;
  std::uint64_t _lateTickHandler = 0;
};

}  // namespace Torvel::MiniGame::Garden
