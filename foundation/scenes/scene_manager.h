#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/loading/loading_pattern.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/component.h"
#include "platform/engine/scene.h"
#include "platform/reactive/reactive.h"

namespace KV::SomeProject::Infrastructure::SceneManager {

// Every scene switch after the bootstrap.
class ISceneManager {
 public:
  virtual ~ISceneManager() = default;
  // Starts a switch and returns at once.
  virtual void LoadScene(const std::string& sceneName, bool withTransition) = 0;
  // Cold: each subscription runs one switch and gets one value and completion when it ends.
  virtual platform::reactive::Observable<platform::reactive::Unit> ObserveSceneLoad(const std::string& sceneName,
                                                                                     bool withTransition) = 0;
};

// Where a switch stands; hot streams.
class ISceneLoadNotifier {
 public:
  virtual ~ISceneLoadNotifier() = default;
  virtual platform::reactive::Observable<platform::reactive::Unit> TransitionBegan() const = 0;
  virtual platform::reactive::Observable<platform::reactive::Unit> ContentLoadBegan() const = 0;
  virtual platform::reactive::Observable<platform::reactive::Unit> ContentLoadCompleted() const = 0;
  virtual platform::reactive::Observable<platform::reactive::Unit> TransitionCompleted() const = 0;
};

// A scene component that must finish before a switch into its scene counts as done.
class ISceneLoadRequirement {
 public:
  virtual ~ISceneLoadRequirement() = default;
  // Lower runs earlier.
  virtual int Priority() const = 0;
  virtual platform::Routine WaitUntilRequirementMet() = 0;
};

// Marker of the temporary loading scene.
class TempLoading : public platform::Component {};

// Switches go: temporary scene in single mode, target scene additive and activated, its
// requirements one by one in priority order, temporary scene unloaded. A switch started while
// another runs is refused; a target that fails to load falls back to the main menu.
class SceneManager final : public platform::Component, public ISceneManager, public ISceneLoadNotifier {
 public:
  SceneManager();

  void Initialize(std::shared_ptr<platform::di::LifetimeScope> sharedContainer);

  void LoadScene(const std::string& sceneName, bool withTransition) override;
  platform::reactive::Observable<platform::reactive::Unit> ObserveSceneLoad(const std::string& sceneName,
                                                                             bool withTransition) override;

  platform::reactive::Observable<platform::reactive::Unit> TransitionBegan() const override {
    return _transitionBegan->AsObservable();
  }
  platform::reactive::Observable<platform::reactive::Unit> ContentLoadBegan() const override {
    return _contentLoadBegan->AsObservable();
  }
  platform::reactive::Observable<platform::reactive::Unit> ContentLoadCompleted() const override {
    return _contentLoadCompleted->AsObservable();
  }
  platform::reactive::Observable<platform::reactive::Unit> TransitionCompleted() const override {
    return _transitionCompleted->AsObservable();
  }

  bool IsSwitching() const { return _switching; }
  void OnDestroy() override;

  // Gathers the scene's requirements: roots in order, each depth first, inactive included,
  // stable-sorted by priority.
  static std::vector<ISceneLoadRequirement*> GatherRequirements(const platform::Scene& scene);

 private:
  // Logs and answers true while a switch runs: switches never interleave.
  bool RefuseWhileSwitching(const std::string& sceneName) const;
  platform::Routine SceneLoadRoutine(std::string sceneName, bool withTransition);
  platform::Routine CoreFlow(std::string sceneName, std::shared_ptr<std::string> failure);
  void StartLog(const std::string& message);
  void EndLog(const std::string& message);

  using UnitSubject = platform::reactive::Subject<platform::reactive::Unit>;
  std::shared_ptr<UnitSubject> _transitionBegan, _contentLoadBegan, _contentLoadCompleted, _transitionCompleted;
  std::shared_ptr<platform::di::LifetimeScope> _sharedContainer;
  Kordel::Script::Services::Modules::Loading::Runtime::Abstractions::ILoadingFlow* _loadingFlow = nullptr;
  platform::Scene* _currentScene = nullptr;
  double _startLoadingTime = 0;
  std::string _logPrefix = "SceneManager";
  std::string _logColor = "#1E90FF";
  bool _firstSceneChanged = false;
  bool _switching = false;
};

}  // namespace KV::SomeProject::Infrastructure::SceneManager
