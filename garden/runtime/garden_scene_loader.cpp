/*
 * Loads one scene by address and keeps its load operation, from which the unload and the lookup
 * get the scene. Loading takes two waits, the load and then its activation, and the lookup hands
 * out the scene only after both.
 */
#include "garden/runtime/garden_scene_loader.h"

namespace Torvel::MiniGame::Garden {

platform::Routine GardenSceneLoader::LoadAsync(std::string address, platform::LoadSceneMode mode) {
  platform::SceneLoadOp load = platform::LoadScene(address, mode, false, 100);
  // Stored before the wait, so a lookup during the load warns "not loaded yet".
  _handle = load;
  co_await load;
  if (!load.Succeeded()) {
    platform::Log::Error("Failed to load scene " + address);
    co_return;
  }
  platform::AsyncOp<platform::Scene*> activation = load.Activate();
  co_await activation;
}

platform::Routine GardenSceneLoader::UnloadAsync() {
  if (!_handle) co_return;
  // Without a scene there is nothing to unload, but the handle is still dropped below.
  if (platform::Scene* scene = _handle->GetScene()) {
    platform::AsyncOp<> unload = platform::UnloadScene(*scene);
    co_await unload;
  }
  _handle.reset();
}

platform::Scene* GardenSceneLoader::LoadedScene() const {
  if (!_handle) {
    platform::Log::Warning("Scene not loaded");
    return nullptr;
  }
  platform::Scene* scene = _handle->GetScene();
  if (!_handle->IsActivated() || !scene || !scene->IsLoaded()) {
    platform::Log::Warning("Scene is not loaded yet");
    return nullptr;
  }
  return scene;
}

}  // namespace Torvel::MiniGame::Garden
