#include "foundation/scenes/scene_manager.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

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

void SceneManager::LoadScene(const std::string& sceneName, bool withTransition) {
  if (RefuseWhileSwitching(sceneName)) return;
  StartRoutine(SceneLoadRoutine(sceneName, withTransition));
}

rx::Observable<rx::Unit> SceneManager::ObserveSceneLoad(const std::string& sceneName, bool withTransition) {
  platform::Ref<SceneManager> self(this);
  return rx::Create<rx::Unit>([self, sceneName, withTransition](rx::ObserverPtr<rx::Unit> observer) {
    if (!self) return rx::Disposable();
    if (self->RefuseWhileSwitching(sceneName)) return rx::Disposable();
    auto run = [](platform::Ref<SceneManager> manager, std::string name, bool transition,
                  rx::ObserverPtr<rx::Unit> out) -> platform::Routine {
      co_await manager->SceneLoadRoutine(name, transition);
      out->OnNext(rx::Unit{});
      out->OnCompleted();
    };
    auto handle = self->StartRoutine(run(self, sceneName, withTransition, observer));
    return rx::Disposable::Create([handle]() mutable { handle.Stop(); });
  });
}

bool SceneManager::RefuseWhileSwitching(const std::string& sceneName) const {
  if (!_switching) return false;
  platform::Log::Warning("[" + _logPrefix + "] A switch is running; refused the switch to " + sceneName);
  return true;
}

platform::Routine SceneManager::SceneLoadRoutine(std::string sceneName, bool withTransition) {
  _switching = true;
  auto failure = std::make_shared<std::string>();
  if (withTransition) {
    _transitionBegan->OnNext(rx::Unit{});
    StartLog("Start transition for " + sceneName);
    co_await _loadingFlow->Transition(CoreFlow(sceneName, failure));
    EndLog("End transition for " + sceneName);
    _transitionCompleted->OnNext(rx::Unit{});
  } else {
    co_await CoreFlow(sceneName, failure);
  }
  _firstSceneChanged = true;
  _switching = false;
  // A scene that cannot be reached leaves the player in the main menu, never behind a screen.
  if (!failure->empty() && sceneName != RuntimeConstants::Scenes::Meta) {
    platform::Log::Warning("[" + _logPrefix + "] Falling back to " + RuntimeConstants::Scenes::Meta);
    co_await SceneLoadRoutine(RuntimeConstants::Scenes::Meta, withTransition);
  }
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
  _transitionBegan->Dispose();
  _contentLoadBegan->Dispose();
  _contentLoadCompleted->Dispose();
  _transitionCompleted->Dispose();
}

}  // namespace KV::SomeProject::Infrastructure::SceneManager
