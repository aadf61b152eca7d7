#include "platform/content/scene_loader.h"

#include "platform/content/asset_database.h"
#include "platform/content/object_tree.h"
#include "platform/content/runtime_keys.h"
#include "platform/core/log.h"

namespace platform {

struct SceneLoadState {
  SceneLoader* loader = nullptr;
  std::string name;
  LoadSceneMode mode = LoadSceneMode::Single;
  bool activateOnLoad = true;
  int priority = 100;
  AsyncOp<Scene*> op;
  AsyncOp<Scene*> activation;
  bool activationRequested = false;
  bool activated = false;
  Scene* scene = nullptr;  // cleared when the scene unloads
  std::string file;
  std::shared_ptr<const Json> document;
};

namespace {
SceneHook& Hook() {
  static SceneHook hook;
  return hook;
}

void WatchUnload(const std::shared_ptr<SceneLoadState>& state) {
  std::weak_ptr<SceneLoadState> weak = state;
  state->scene->OnUnloaded([weak] {
    if (auto s = weak.lock()) s->scene = nullptr;
  });
}

Routine ActivationRoutine(std::shared_ptr<SceneLoadState> state) {
  co_await NextFrame{};
  if (!state->scene) {
    state->activation.Fail("Scene " + state->name + " was unloaded before its activation");
    co_return;
  }
  try {
    state->loader->ActivateNow(*state);
  } catch (const std::exception& e) {
    state->activation.Fail(std::string("Activation of ") + state->name + " failed: " + e.what());
  }
}

Routine LoadRoutine(std::shared_ptr<SceneLoadState> state, int frames, std::string failure) {
  for (int i = 1; i <= frames; ++i) {
    co_await NextFrame{};
    if (i < frames) state->op.SetProgress(0.9f * static_cast<float>(i) / static_cast<float>(frames));
  }
  auto fail = [&](const std::string& message) {
    state->op.Fail(message);
    state->activation.Fail(message);
  };
  if (!failure.empty()) {
    fail(failure);
    co_return;
  }
  std::string path = ScenePath(state->name);
  const ContentFile* file = path.empty() ? nullptr : AssetDatabase::Instance().File(path);
  if (!file || file->kind != ContentFileKind::Scene) {
    if (file && file->kind == ContentFileKind::Broken) fail(file->display + ": " + file->parseError);
    else fail("Scene '" + state->name + "' is not in the content");
    co_return;
  }
  state->file = file->display;
  state->document = file->document;
  Engine& engine = Engine::Current();
  Scene& scene = engine.CreateScene(state->name);
  scene.SetLoaded(false);
  state->scene = &scene;
  WatchUnload(state);
  if (state->activateOnLoad) {
    state->activationRequested = true;
    try {
      state->loader->ActivateNow(*state);
    } catch (const std::exception& e) {
      fail(std::string("Activation of ") + state->name + " failed: " + e.what());
      co_return;
    }
    state->op.Complete(state->scene);
    co_return;
  }
  state->op.Complete(&scene);
  if (state->activationRequested) StartRoutine(nullptr, ActivationRoutine(state));
}

Routine UnloadRoutine(std::shared_ptr<bool> alive, Scene* scene, AsyncOp<> op) {
  co_await NextFrame{};
  if (*alive) Engine::Current().UnloadSceneNow(*scene);
  op.Complete();
}
}  // namespace

void SetSceneActivationHook(SceneHook hook) { Hook() = std::move(hook); }
const SceneHook& GetSceneActivationHook() { return Hook(); }

std::string ScenePath(std::string_view name) {
  std::string path = "Scenes/" + std::string(name);
  auto& database = AssetDatabase::Instance();
  if (database.File(path)) return path;
  std::string keyed = RuntimeKeys::PathOf(name);
  if (!keyed.empty()) {
    const ContentFile* file = database.File(keyed);
    if (file && file->kind == ContentFileKind::Scene) return keyed;
  }
  return {};
}

SceneLoadOp::SceneLoadOp(std::shared_ptr<SceneLoadState> state) : state_(std::move(state)) {}

const AsyncOp<Scene*>& SceneLoadOp::Operation() const {
  static const AsyncOp<Scene*> none = [] {
    AsyncOp<Scene*> op;
    op.Fail("no scene load");
    return op;
  }();
  return state_ ? state_->op : none;
}
Scene* SceneLoadOp::GetScene() const { return state_ ? state_->scene : nullptr; }
const std::string& SceneLoadOp::SceneName() const {
  static const std::string empty;
  return state_ ? state_->name : empty;
}
int SceneLoadOp::Priority() const { return state_ ? state_->priority : 0; }
bool SceneLoadOp::IsActivated() const { return state_ && state_->activated; }

AsyncOp<Scene*> SceneLoadOp::Activate() const {
  if (!state_) return Operation();
  if (state_->activationRequested) return state_->activation;
  state_->activationRequested = true;
  if (state_->op.Succeeded()) StartRoutine(nullptr, ActivationRoutine(state_));
  else if (state_->op.IsDone()) state_->activation.Fail(state_->op.Error());
  return state_->activation;
}

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}

SceneLoadOp SceneLoader::LoadScene(std::string name, LoadSceneMode mode, bool activateOnLoad, int priority) {
  auto state = std::make_shared<SceneLoadState>();
  state->loader = this;
  state->name = name;
  state->mode = mode;
  state->activateOnLoad = activateOnLoad;
  state->priority = priority;
  std::string failure;
  if (auto it = failures_.find(name); it != failures_.end()) {
    failure = it->second;
    failures_.erase(it);
  }
  StartRoutine(nullptr, LoadRoutine(state, loadFrames_, std::move(failure)));
  return SceneLoadOp(state);
}

void SceneLoader::ActivateNow(SceneLoadState& state) {
  if (state.activated || !state.scene) return;
  Scene& scene = *state.scene;
  if (state.mode == LoadSceneMode::Single) {
    for (Scene* other : engine_.LoadedScenes())
      if (other != &scene && !other->IsPersistent()) engine_.UnloadSceneNow(*other);
  }
  ContentErrors errors;
  {
    Engine::BuildScope scope(engine_, &scene);
    ObjectTreeBuilder builder(state.file, errors);
    const Json& document = *state.document;
    static const Json none = Json::array();
    auto objects = document.find("objects");
    builder.Build(objects == document.end() ? none : *objects, nullptr);
  }
  errors.LogAll();
  scene.SetLoaded(true);
  if (state.mode == LoadSceneMode::Single) engine_.SetActiveScene(scene);
  state.activated = true;
  if (Hook()) {
    try {
      Hook()(scene);
    } catch (const std::exception& e) {
      Log::Exception(e, "Scene activation of " + scene.Name());
    }
  }
  engine_.RunLifecycle(scene);
  state.activation.Complete(&scene);
}

AsyncOp<> SceneLoader::UnloadScene(Scene& scene) {
  AsyncOp<> op;
  if (scene.IsPersistent()) {
    CallNextPass([op] { op.Fail("The persistent scene is never unloaded"); });
    return op;
  }
  auto alive = std::make_shared<bool>(true);
  scene.OnUnloaded([alive] { *alive = false; });
  StartRoutine(nullptr, UnloadRoutine(alive, &scene, op));
  return op;
}

}  // namespace platform
