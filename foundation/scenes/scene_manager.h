#pragma once

#include <memory>
#include <optional>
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
// requirements one by one in priority order, temporary scene unloaded. Switches never
// interleave: a request made while one runs waits and starts once the running one has ended;
// of several waiting requests the latest wins and the earlier ones are dropped (logged, their
// ObserveSceneLoad completes without a value). A target that fails to load falls back to the
// main menu. However a switch ends (done, stopped, thrown), the switching flag is cleared and a
// loading screen it put up comes down.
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
  bool HasWaitingSwitch() const { return _waiting.has_value(); }
  // Starts the waiting switch once the running one has ended.
  void Update() override;
  void OnDestroy() override;

  // Gathers the scene's requirements: roots in order, each depth first, inactive included,
  // stable-sorted by priority.
  static std::vector<ISceneLoadRequirement*> GatherRequirements(const platform::Scene& scene);

 private:
  // The subscriber of an ObserveSceneLoad waiting for its switch; a disposed subscription
  // leaves it empty, and the switch goes on without it.
  struct SwitchWatcher {
    platform::reactive::ObserverPtr<platform::reactive::Unit> observer;
    void Ended(bool ran);
  };
  struct SwitchRequest {
    std::string sceneName;
    bool withTransition = false;
    std::shared_ptr<SwitchWatcher> watcher;
  };
  // Lives in the switch routine's frame: its end, however it comes, ends the switch.
  class SwitchGuard {
   public:
    SwitchGuard(SceneManager& manager, SwitchRequest request);
    SwitchGuard(SwitchGuard&& other) noexcept;
    SwitchGuard& operator=(SwitchGuard&&) = delete;
    ~SwitchGuard();
    // The switch reached its end; from now on the guard only clears the flag.
    void Completed() { _completed = true; }
    // A transition screen is up until the transition routine has ended.
    void SetTransitionScreenUp(bool up) { _transitionScreenUp = up; }

   private:
    platform::Ref<SceneManager> _manager;
    std::shared_ptr<SwitchWatcher> _watcher;
    bool _armed = true;
    bool _completed = false;
    bool _transitionScreenUp = false;
  };

  void Request(SwitchRequest request);
  void Begin(SwitchRequest request);
  platform::Routine SceneLoadRoutine(std::string sceneName, bool withTransition, SwitchGuard guard);
  platform::Routine SwitchTo(std::string sceneName, bool withTransition, SwitchGuard& guard,
                             std::shared_ptr<std::string> failure);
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
  // Set in OnDestroy, before the engine stops the manager's routines.
  bool _destroyed = false;
  std::optional<SwitchRequest> _waiting;
};

}  // namespace KV::SomeProject::Infrastructure::SceneManager
