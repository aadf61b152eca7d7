#pragma once

// Scenes by name from content/Scenes/<name>.json (or a runtime key naming a scene file).
// Loads are asynchronous: they never finish inside the call that starts them. Activation
// makes every object and component with fields and references and no hooks, calls the
// scene-activation hook (the dependency layer builds the scene scope and injects there),
// then runs Awake/OnEnable in pre-order; Start comes at the next start point.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/content/asset.h"
#include "platform/engine/async_op.h"
#include "platform/engine/engine.h"

namespace platform {

enum class LoadSceneMode { Single, Additive };

using SceneHook = std::function<void(Scene&)>;
// Process-wide; runs for every activated scene between building and the lifecycle.
void SetSceneActivationHook(SceneHook hook);
const SceneHook& GetSceneActivationHook();

struct SceneLoadState;

// A scene load: completes with the scene once loaded (and activated when activateOnLoad).
class SceneLoadOp {
 public:
  SceneLoadOp() = default;
  explicit SceneLoadOp(std::shared_ptr<SceneLoadState> state);

  AsyncStatus Status() const { return Operation().Status(); }
  bool IsDone() const { return Operation().IsDone(); }
  bool Succeeded() const { return Operation().Succeeded(); }
  float Progress() const { return Operation().Progress(); }
  const std::string& Error() const { return Operation().Error(); }
  // The scene once loaded; null before and after a failure.
  Scene* GetScene() const;
  const std::string& SceneName() const;
  int Priority() const;
  bool IsActivated() const;
  void OnCompleted(std::function<void(const AsyncOp<Scene*>&)> callback) const {
    Operation().OnCompleted(std::move(callback));
  }
  // For a load started with activateOnLoad false: activates in a later routine pass. Asking
  // again returns the same operation; asking before the load ends activates right after it.
  AsyncOp<Scene*> Activate() const;
  const AsyncOp<Scene*>& Operation() const;

  bool await_ready() const noexcept { return IsDone(); }
  void await_suspend(Routine::Handle handle) const { Operation().await_suspend(handle); }
  SceneLoadOp await_resume() const { return *this; }

 private:
  std::shared_ptr<SceneLoadState> state_;
};

class SceneLoader : public EngineSubsystem {
 public:
  explicit SceneLoader(Engine& engine);
  static SceneLoader& Current() { return Engine::Current().Subsystem<SceneLoader>(); }

  SceneLoadOp LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single, bool activateOnLoad = true,
                        int priority = 100);
  AsyncOp<> UnloadScene(Scene& scene);
  Scene& ActiveScene() { return engine_.ActiveScene(); }
  void SetActiveScene(Scene& scene) { engine_.SetActiveScene(scene); }

  // Test mode: loads take this many frames (at least 1).
  void SetLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }
  // The next load of this scene fails with the message.
  void FailNextLoad(std::string sceneName, std::string message) { failures_[std::move(sceneName)] = std::move(message); }

  // Builds and activates a loaded scene now; used by the activation routine.
  void ActivateNow(SceneLoadState& state);

 private:
  Engine& engine_;
  int loadFrames_ = 1;
  std::map<std::string, std::string> failures_;
};

// The two calls the game makes, on the running engine.
inline SceneLoadOp LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single, bool activateOnLoad = true,
                             int priority = 100) {
  return SceneLoader::Current().LoadScene(std::move(name), mode, activateOnLoad, priority);
}
inline AsyncOp<> UnloadScene(Scene& scene) { return SceneLoader::Current().UnloadScene(scene); }

// The content path of a scene name ("Scenes/1.MetaScene"), through the runtime keys when the
// name is no scene file; empty when unknown.
std::string ScenePath(std::string_view name);

}  // namespace platform
