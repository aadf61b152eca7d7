/*
 * Makes item icons by photographing 3D models. InitializeAsync loads a scene that holds a camera
 * and the placed items, renders them one at a time, copies the pictures into the layers of one
 * texture array and unloads the scene. GetSpriteByItemId later turns a layer into a sprite on
 * first request and caches it, so it finds nothing until that start-up has run. ReleaseTextures
 * drops the pictures, the id table and the cached sprites together.
 */
#include "garden/items/garden_item_rendering.h"

#include <stdexcept>

#include "garden/framework/garden_config.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace Torvel::MiniGame::Garden {

using platform::render::RenderTexture;
using platform::render::TextureDimension;

GardenItemRenderingController::GardenItemRenderingController(GardenConfig& config,
                                                             std::shared_ptr<IGardenSceneLoader> loader)
    : GardenItemRenderingController(config.ItemRenderingModuleSettings, *loader) {
  // The delegated constructor has already taken a reference to the loader. Moving the shared
  // pointer leaves the object where it is, and owning it here keeps that reference valid.
  _ownLoader = std::move(loader);
}

GardenItemRenderingController::~GardenItemRenderingController() { ReleaseTextures(); }

platform::Routine GardenItemRenderingController::InitializeAsync() {
  // Additive loading keeps the scenes that are already open.
  platform::Routine load = _loader->LoadAsync(_settings.SceneName, platform::LoadSceneMode::Additive);
  co_await load;
  _context = _loader->FindFirstObjectByType<GardenItemRenderingSceneContext>();
  // An empty item list counts as a failed setup, so the array below has at least one layer.
  if (!_context || !_context->Camera || _context->ItemsRenderInfo().empty())
    throw std::runtime_error("Item Rendering context not setup");

  const auto& items = _context->ItemsRenderInfo();
  const int width = _settings.SizeTextureSlice.x;
  const int height = _settings.SizeTextureSlice.y;
  const int layers = static_cast<int>(items.size());
  // Drops the results of an earlier run, so old targets and layer numbers do not mix with the new
  // ones.
  ReleaseTextures();
  for (int i = 0; i < layers; ++i) {
    auto target = std::make_shared<RenderTexture>(width, height, _settings.TextureDepth);
    target->Create();
    _targets.push_back(std::move(target));
  }
  _array = std::make_shared<RenderTexture>(width, height, _settings.TextureDepth, TextureDimension::Tex2DArray, layers);
  _array->Create();
  for (int i = 0; i < layers; ++i) {
    // An item's layer is its position in the list: the third entry gets layer 2. An entry without
    // an item still takes up a layer but cannot be found by id. If a GUID occurs twice, the later
    // entry wins.
    if (const auto* info = items[static_cast<std::size_t>(i)].Item.Get()) _layers[info->Guid()] = i;
  }

  platform::render::Camera& camera = *_context->Camera;
  const std::shared_ptr<RenderTexture> previousTarget = camera.TargetTexture();
  for (int i = 0; i < layers; ++i) {
    const platform::Transform* place = items[static_cast<std::size_t>(i)].Transform.Get();
    // Skipping does not shift the other layers, since the index comes from the list.
    if (!place) continue;
    const platform::Vector3 at = place->Position();
    // The offset runs along the world's z axis: an item at (2, 0, 5) with an offset of -3 puts the
    // camera at (2, 0, 2), turned towards the item.
    camera.GetTransform().SetPosition(at + platform::Vector3{0, 0, _settings.CameraPositionZ});
    camera.GetTransform().LookAt(at);
    camera.SetTargetTexture(_targets[static_cast<std::size_t>(i)]);
    camera.Render();
    platform::render::Graphics::CopyTexture(*_targets[static_cast<std::size_t>(i)], 0, *_array, i);
  }
  camera.SetTargetTexture(previousTarget);
  // The context belongs to the scene that is unloaded next, so the pointer is dropped first.
  _context = nullptr;

  platform::Routine unload = _loader->UnloadAsync();
  co_await unload;
}

platform::Routine GardenItemRenderingController::ReleaseAsync() {
  ReleaseTextures();
  co_await platform::NextFrame{};
}

void GardenItemRenderingController::ReleaseTextures() {
  for (auto& target : _targets) {
    target->Release();
    target->Destroy();
  }
  _targets.clear();
  if (_array) {
    _array->Release();
    _array->Destroy();
    _array = nullptr;
  }
  _layers.clear();
  for (auto& [id, sprite] : _sprites) {
    // These textures were made by GetSpriteByItemId. A caller still holding one of the sprites
    // loses its picture here.
    if (sprite && sprite->GetTexture()) sprite->GetTexture()->Destroy();
  }
  _sprites.clear();
}

std::shared_ptr<platform::render::Sprite> GardenItemRenderingController::GetSpriteByItemId(const std::string& id) {
  const auto layer = _layers.find(id);
  if (layer == _layers.end()) {
    platform::Log::Warning("Item " + id + " not found rendered texture");
    return nullptr;
  }
  if (const auto cached = _sprites.find(id); cached != _sprites.end()) return cached->second;
  if (!_array || layer->second < 0 || layer->second >= _array->Layers()) {
    platform::Log::Error("Slice index out of range or RenderTexture is null.");
    return nullptr;
  }
  const int width = _array->Width();
  const int height = _array->Height();
  // ReadPixels reads from the active render target, so the wanted layer is first copied into a
  // temporary flat texture. It needs no depth buffer, as nothing is drawn into it.
  const std::shared_ptr<RenderTexture> slice = RenderTexture::GetTemporary(width, height, 0);
  platform::render::Graphics::CopyTexture(*_array, layer->second, *slice, 0);
  const std::shared_ptr<RenderTexture> previous = RenderTexture::Active();
  RenderTexture::SetActive(slice);
  auto texture = std::make_shared<platform::render::Texture2D>(width, height);
  texture->ReadPixels({0, 0, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
  texture->Apply();
  // The former target is made active again before the slice is released, so a released texture
  // does not stay active.
  RenderTexture::SetActive(previous);
  RenderTexture::ReleaseTemporary(slice);
  auto sprite = platform::render::Sprite::Create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)},
                                                 {0.5f, 0.5f});
  // Later calls for this id skip the copy and the read-back. A null sprite is not cached, so the
  // next call tries again.
  if (sprite) _sprites[id] = sprite;
  return sprite;
}

}  // namespace Torvel::MiniGame::Garden
