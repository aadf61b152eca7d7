#pragma once

#include <optional>
#include <string>

#include "platform/content/scene_loader.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"

namespace Torvel::MiniGame::Garden {

// Loads one extra scene (the item-rendering scene) beside the garden.
class IGardenSceneLoader {
 public:
  virtual ~IGardenSceneLoader() = default;
  virtual platform::Routine LoadAsync(std::string address, platform::LoadSceneMode mode) = 0;
  virtual platform::Routine UnloadAsync() = 0;
  // The loaded scene, or null with the warning "Scene not loaded" (no load started) or
  // "Scene is not loaded yet".
  virtual platform::Scene* LoadedScene() const = 0;

  // The first component of type T in the loaded scene's root objects (in order, each with its
  // children), or null.
  template <typename T>
  T* FindFirstObjectByType() const {
    platform::Scene* scene = LoadedScene();
    if (!scene) return nullptr;
    for (platform::GameObject* root : scene->GetRootObjects()) {
      auto found = root->GetComponentsInChildren<T>(true);
      if (!found.empty()) return found.front();
    }
    return nullptr;
  }
};

class GardenSceneLoader final : public IGardenSceneLoader {
 public:
  platform::Routine LoadAsync(std::string address, platform::LoadSceneMode mode) override;
  platform::Routine UnloadAsync() override;
  platform::Scene* LoadedScene() const override;

 private:
  std::optional<platform::SceneLoadOp> _handle;
};

}  // namespace Torvel::MiniGame::Garden
