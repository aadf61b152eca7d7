#include "app/window/panel_preview.h"

#include <algorithm>
#include <cmath>

#include "app/window/png_file.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace ascendo::window {

namespace render = platform::render;
namespace ui = platform::ui;
using platform::Log;

std::vector<std::shared_ptr<render::Sprite>> LoadUiSprites(const std::filesystem::path& contentRoot) {
  std::vector<std::shared_ptr<render::Sprite>> sprites;
  std::error_code ec;
  std::filesystem::path folder = contentRoot / "UI" / "Sprites";
  if (!std::filesystem::is_directory(folder, ec)) return sprites;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".png") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    RgbaImage image;
    std::string error;
    if (!ReadPng(file.string(), image, error)) {
      Log::Warning("Window: sprite " + file.string() + " not read: " + error);
      continue;
    }
    auto texture = std::make_shared<render::Texture2D>(image.width, image.height);
    texture->SetName(file.stem().string());
    // PNG rows run top-down, texture rows bottom-up.
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
        texture->SetPixel(x, image.height - 1 - y, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f});
      }
    sprites.push_back(render::Sprite::Create(
        texture, platform::Rect(0, 0, static_cast<float>(image.width), static_cast<float>(image.height)), {0.5f, 0.5f}));
  }
  return sprites;
}

platform::GameObject* OpenPanelPreview(platform::Engine& engine, const std::string& path) {
  auto source = platform::Resources::Load<platform::Template>(path);
  if (!source) {
    Log::Error("Window: no view template at " + path);
    return nullptr;
  }
  auto& root = platform::GameObject::CreateWith<ui::RectTransform>("[PanelPreview]");
  auto& canvas = root.AddComponent<ui::Canvas>();
  canvas.sortingOrder = 30000;  // over the loading screen and every panel layer
  root.AddComponent<ui::CanvasScaler>();
  engine.MakePersistent(root);
  auto panel = platform::Instantiate(*source, &root.GetTransform(), false);
  if (!panel) {
    Log::Error("Window: the template at " + path + " made nothing");
    return nullptr;
  }
  panel->SetActive(true);
  Log::Info("Window: panel " + path);
  return panel.Get();
}

std::vector<ScreenProbe> PanelProbes(const platform::GameObject& panel, int screenHeight) {
  auto items = ui::UISystem::Get().DrawList();
  auto under = [&](const ui::Graphic& graphic) {
    for (const platform::Transform* t = &graphic.GetTransform(); t; t = t->Parent())
      if (&t->GetGameObject() == &panel) return true;
    return false;
  };
  std::vector<ScreenProbe> probes;
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto* image = dynamic_cast<ui::Image*>(items[i].graphic);
    if (!image || !under(*image) || !image->sprite.empty() || items[i].alpha < 0.999f || items[i].clipped) continue;
    if (image->type == ui::ImageType::Filled && image->FillAmount() < 1) continue;
    // Controls tint their graphics when pressed or switched off.
    if (image->GetGameObject().GetComponent<ui::Selectable>()) continue;
    ui::Rect rect = image->Rect().WorldRect();
    if (rect.width < 8 || rect.height < 8) continue;
    platform::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    bool covered = false;
    for (std::size_t j = i + 1; j < items.size() && !covered; ++j) {
      ui::Rect above = items[j].graphic->Rect().WorldRect();
      covered = centre.x >= above.x && centre.x <= above.x + above.width && centre.y >= above.y &&
                centre.y <= above.y + above.height;
    }
    if (covered) continue;
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    platform::Color c = image->color;
    probes.push_back({static_cast<int>(std::floor(centre.x)), screenHeight - 1 - static_cast<int>(std::floor(centre.y)),
                      (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b)});
  }
  return probes;
}

}  // namespace ascendo::window
