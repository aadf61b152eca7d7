#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "garden/framework/garden_module.h"
#include "garden/items/garden_item_info.h"
#include "garden/runtime/garden_scene_loader.h"
#include "platform/content/asset.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"

namespace Torvel::MiniGame::Garden {

class GardenConfig;

// The item-rendering scene's camera and the place of each item's model.
class GardenItemRenderingSceneContext : public platform::Behaviour {
 public:
  struct ItemRenderInfo {
    platform::AssetRef<GardenItemInfo> Item;
    platform::Ref<platform::Transform> Transform;
  };

  platform::Ref<platform::render::Camera> Camera;
  std::vector<ItemRenderInfo> _itemsRenderInfo;
  const std::vector<ItemRenderInfo>& ItemsRenderInfo() const { return _itemsRenderInfo; }
};

struct GardenTextureSize {
  int x = 512;
  int y = 512;
};

// Renders every item of the item-rendering scene once, at garden start, into one layer each of a
// texture array, and makes sprites of those layers on demand.
class GardenItemRenderingController {
 public:
  struct Settings {
    std::string SceneName;
    GardenTextureSize SizeTextureSlice;
    // Depth-buffer bits (the layer count is the item count).
    int TextureDepth = 24;
    float CameraPositionZ = -3;
  };

  // The loader is made for each user (transient): the controller keeps its own.
  using InjectConstructor = platform::di::Constructor<GardenConfig&, std::shared_ptr<IGardenSceneLoader>>;
  GardenItemRenderingController(GardenConfig& config, std::shared_ptr<IGardenSceneLoader> loader);
  // Without a configuration asset (tests and tools).
  GardenItemRenderingController(Settings settings, IGardenSceneLoader& loader)
      : _settings(std::move(settings)), _loader(&loader) {}
  ~GardenItemRenderingController();

  // Throws "Item Rendering context not setup" when the scene has no context, camera or items.
  platform::Routine InitializeAsync();
  platform::Routine ReleaseAsync();
  // The item's icon, made once from its layer and kept; null (with a log) for an item not rendered.
  std::shared_ptr<platform::render::Sprite> GetSpriteByItemId(const std::string& id);

  const std::shared_ptr<platform::render::RenderTexture>& TextureArray() const { return _array; }

 private:
  void ReleaseTextures();

  Settings _settings;
  std::shared_ptr<IGardenSceneLoader> _ownLoader;
  IGardenSceneLoader* _loader;
  GardenItemRenderingSceneContext* _context = nullptr;
  std::shared_ptr<platform::render::RenderTexture> _array;
  std::vector<std::shared_ptr<platform::render::RenderTexture>> _targets;
  std::map<std::string, int> _layers;
  std::map<std::string, std::shared_ptr<platform::render::Sprite>> _sprites;
};

class GardenItemRenderingModule final : public IGardenModule {
 public:
  using Settings = GardenItemRenderingController::Settings;

  using InjectConstructor = platform::di::Constructor<GardenItemRenderingController&>;
  explicit GardenItemRenderingModule(GardenItemRenderingController& controller) : _controller(&controller) {}

  platform::Routine InitializeAsync() override { return _controller->InitializeAsync(); }
  platform::Routine ReleaseAsync() override { return _controller->ReleaseAsync(); }

 private:
  GardenItemRenderingController* _controller;
};

}  // namespace Torvel::MiniGame::Garden
