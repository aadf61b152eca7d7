#include "foundation/scenes/scene_manager.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "foundation/runtime/runtime_constants.h"
#include "platform/content/scene_loader.h"
#include "platform/core/clock.h"
#include "platform/engine/engine.h"
#include "platform/core/log.h"

namespace KV::SomeProject::Infrastructure::SceneManager {

namespace rx = platform::reactive;
using Kordel::Script::RuntimeConstants;
using Kordel::Script::Services::Modules::Loading::Runtime::Abstractions::ILoadingFlow;

SceneManager::SceneManager()
    : _transitionBegan(std::make_shared<UnitSubject>()),
      _contentLoadBegan(std::make_shared<UnitSubject>()),
      _contentLoadCompleted(std::make_shared<UnitSubject>()),
      _transitionCompleted(std::make_shared<UnitSubject>()) {}

void SceneManager::Initialize(std::shared_ptr<platform::di::LifetimeScope> sharedContainer) {
  if (!sharedContainer) throw std::invalid_argument("sharedContainer");
  auto* flow = sharedContainer->TryResolve<ILoadingFlow>();
  if (!flow) throw std::runtime_error("Loading service is not registered in the container");
  _sharedContainer = std::move(sharedContainer);
  _loadingFlow = flow;
}

void SceneManager::SwitchWatcher::Ended(bool ran) {
  auto out = std::exchange(observer, nullptr);
  if (!out) return;
  if (ran) out->OnNext(rx::Unit{});
  out->OnCompleted();
}

SceneManager::SwitchGuard::SwitchGuard(SceneManager& manager, SwitchRequest request)
    : _manager(&manager), _watcher(std::move(request.watcher)) {}

SceneManager::SwitchGuard::SwitchGuard(SwitchGuard&& other) noexcept
    : _manager(std::move(other._manager)),
      _watcher(std::move(other._watcher)),
      _armed(std::exchange(other._armed, false)),
      _completed(other._completed),
      _transitionScreenUp(other._transitionScreenUp) {}

SceneManager::SwitchGuard::~SwitchGuard() {
  if (!_armed) return;
  // Runs while the routine's frame goes, possibly in the engine's teardown: nothing here may
  // throw or start work; a waiting switch is started by the manager's next Update.
  try {
    if (SceneManager* manager = _manager.Get()) {
      manager->_switching = false;
      // A manager going away (the engine's teardown: it is persistent) leaves the screen alone,
      // whose objects may be gone already.
      if (_transitionScreenUp && manager->_loadingFlow && !manager->_destroyed) manager->_loadingFlow->Dismiss();
      if (!_completed)
        platform::Log::Warning("[" + manager->_logPrefix +
                               "] A switch was cut short (stopped or failed); the next may start");
    }
    if (_watcher) _watcher->Ended(_completed);
  } catch (const std::exception& e) {
    platform::Log::Exception(e, "[SceneManager] Ending a switch");
  } catch (...) {
  }
}

void SceneManager::LoadScene(const std::string& sceneName, bool withTransition) {
  Request({sceneName, withTransition, nullptr});
}

rx::Observable<rx::Unit> SceneManager::ObserveSceneLoad(const std::string& sceneName, bool withTransition) {
  platform::Ref<SceneManager> self(this);
  return rx::Create<rx::Unit>([self, sceneName, withTransition](rx::ObserverPtr<rx::Unit> observer) {
    if (!self) {
      observer->OnCompleted();
      return rx::Disposable();
    }
    auto watcher = std::make_shared<SwitchWatcher>();
    watcher->observer = std::move(observer);
    self->Request({sceneName, withTransition, watcher});
    // Disposing only stops listening: the switch itself goes on.
    return rx::Disposable::Create([watcher] { watcher->observer = nullptr; });
  });
}

void SceneManager::Request(SwitchRequest request) {
  if (!_switching && !_waiting) {
    Begin(std::move(request));
    return;
  }
  if (_waiting) {
    platform::Log::Warning("[" + _logPrefix + "] The switch to " + _waiting->sceneName + " was superseded by the switch to " +
                           request.sceneName);
    if (auto dropped = std::exchange(_waiting->watcher, nullptr)) dropped->Ended(false);
  }
  _waiting = std::move(request);
}

void SceneManager::Update() {
  if (_switching || !_waiting) return;
  SwitchRequest next = std::move(*_waiting);
  _waiting.reset();
  Begin(std::move(next));
}

void SceneManager::Begin(SwitchRequest request) {
  _switching = true;
  std::string sceneName = request.sceneName;
  const bool withTransition = request.withTransition;
  // The guard goes into the routine's frame; whether the routine runs, is refused a start,
  // stops or throws, its end clears the flag.
  StartRoutine(SceneLoadRoutine(std::move(sceneName), withTransition, SwitchGuard(*this, std::move(request))));
}

platform::Routine SceneManager::SceneLoadRoutine(std::string sceneName, bool withTransition, SwitchGuard guard) {
  auto failure = std::make_shared<std::string>();
  co_await SwitchTo(sceneName, withTransition, guard, failure);
  _firstSceneChanged = true;
  // A scene that cannot be reached leaves the player in the main menu, never behind a screen.
  if (!failure->empty() && sceneName != RuntimeConstants::Scenes::Meta) {
    platform::Log::Warning("[" + _logPrefix + "] Falling back to " + RuntimeConstants::Scenes::Meta);
    failure->clear();
    co_await SwitchTo(RuntimeConstants::Scenes::Meta, withTransition, guard, failure);
  }
  guard.Completed();
}

platform::Routine SceneManager::SwitchTo(std::string sceneName, bool withTransition, SwitchGuard& guard,
                                         std::shared_ptr<std::string> failure) {
  if (!withTransition) {
    co_await CoreFlow(sceneName, failure);
    co_return;
  }
  _transitionBegan->OnNext(rx::Unit{});
  StartLog("Start transition for " + sceneName);
  guard.SetTransitionScreenUp(true);
  co_await _loadingFlow->Transition(CoreFlow(sceneName, failure));
  guard.SetTransitionScreenUp(false);
  EndLog("End transition for " + sceneName);
  _transitionCompleted->OnNext(rx::Unit{});
}

platform::Routine SceneManager::CoreFlow(std::string sceneName, std::shared_ptr<std::string> failure) {
  StartLog("Start loading temp level");
  _contentLoadBegan->OnNext(rx::Unit{});

  platform::di::LifetimeScope::SetParentForNextScene(_sharedContainer);
  auto temp = platform::LoadScene(RuntimeConstants::Scenes::TempScene, platform::LoadSceneMode::Single, true, 100);
  co_await temp;
  if (!temp.Succeeded()) {
    *failure = "Failed to load scene: " + std::string(RuntimeConstants::Scenes::TempScene);
    platform::Log::Exception(*failure + (temp.Error().empty() ? "" : " (" + temp.Error() + ")"));
    co_return;
  }
  platform::Scene* tempScene = temp.GetScene();
  _currentScene = tempScene;
  EndLog("End loading temp level");
  StartLog("Start switching to level: " + sceneName);

  platform::di::LifetimeScope::SetParentForNextScene(_sharedContainer);
  auto target = platform::LoadScene(sceneName, platform::LoadSceneMode::Additive, false, 100);
  co_await target;
  std::exception_ptr requirementError;
  if (target.Succeeded()) {
    auto activation = target.Activate();
    co_await activation;
    if (activation.Succeeded() && target.GetScene()) {
      platform::Scene& scene = *target.GetScene();
      _currentScene = &scene;
      platform::Engine::Current().SetActiveScene(scene);
      for (ISceneLoadRequirement* requirement : GatherRequirements(scene)) {
        try {
          co_await requirement->WaitUntilRequirementMet();
        } catch (...) {
          requirementError = std::current_exception();
        }
        if (requirementError) break;
      }
    } else {
      *failure = "Failed to load scene: " + sceneName;
    }
  } else {
    *failure = "Failed to load scene: " + sceneName;
  }
  if (requirementError) {
    try {
      std::rethrow_exception(requirementError);
    } catch (const std::exception& e) {
      *failure = std::string("Scene requirement failed in ") + sceneName + ": " + e.what();
    } catch (...) {
      *failure = "Scene requirement failed in " + sceneName;
    }
  }
  if (!failure->empty()) {
    platform::Log::Exception(*failure + (target.Error().empty() ? "" : " (" + target.Error() + ")"));
  } else {
    EndLog("End switching to level: " + sceneName);
  }

  StartLog("Start releasing temp level");
  // The temporary scene goes on failure too, so nothing is left behind a loading screen.
  // Look it up among the loaded scenes first: once unloaded elsewhere, the pointer is gone.
  bool stillThere = false;
  for (platform::Scene* s : platform::Engine::Current().LoadedScenes()) stillThere |= (s == tempScene);
  if (tempScene && stillThere) co_await platform::UnloadScene(*tempScene);
  EndLog("End releasing temp level");
  if (failure->empty()) _contentLoadCompleted->OnNext(rx::Unit{});
}

std::vector<ISceneLoadRequirement*> SceneManager::GatherRequirements(const platform::Scene& scene) {
  std::vector<ISceneLoadRequirement*> found;
  for (platform::GameObject* root : scene.GetRootObjects()) {
    auto inRoot = root->GetComponentsInChildren<ISceneLoadRequirement>(true);
    found.insert(found.end(), inRoot.begin(), inRoot.end());
  }
  std::stable_sort(found.begin(), found.end(), [](ISceneLoadRequirement* a, ISceneLoadRequirement* b) {
    return a->Priority() < b->Priority();
  });
  return found;
}

void SceneManager::StartLog(const std::string& message) {
  if (_firstSceneChanged) return;
  _startLoadingTime = platform::Clock::Current().MonotonicSeconds();
  platform::Log::Info("[" + _logPrefix + "] <color=" + _logColor + ">" + message + "</color>");
}

void SceneManager::EndLog(const std::string& message) {
  if (_firstSceneChanged) return;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", platform::Clock::Current().MonotonicSeconds() - _startLoadingTime);
  platform::Log::Info("[" + _logPrefix + "] <color=" + _logColor + ">" + message + "</color> <color=yellow>[" +
                      seconds + "]</color>");
}

void SceneManager::OnDestroy() {
  _destroyed = true;
  _transitionBegan->Dispose();
  _contentLoadBegan->Dispose();
  _contentLoadCompleted->Dispose();
  _transitionCompleted->Dispose();
}

}  // namespace KV::SomeProject::Infrastructure::SceneManager
