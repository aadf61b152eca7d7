#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/render/texture.h"

namespace ascendo::window {

// The UI kit: every PNG under <content>/UI/Sprites becomes a live sprite named after its file
// (made by scripts/make-ui-sprites.py). The sprites live as long as the returned list.
std::vector<std::shared_ptr<platform::render::Sprite>> LoadUiSprites(const std::filesystem::path& contentRoot);

// One view template by its content path ("Window/ShopWindow", "UI/Preview/CurrencyBar") on a
// canvas of its own above everything else, kept across scene loads. Null when the path does not
// load; the reason is logged.
platform::GameObject* OpenPanelPreview(platform::Engine& engine, const std::string& path);

// A screen point (pixels from the top-left) and the colour the picture must show there.
struct ScreenProbe {
  int x = 0;
  int y = 0;
  unsigned rgb = 0;
};

// Plain opaque images of the panel whose centre nothing drawn later covers: their colour must
// show at their centre. screenHeight turns the canvas's bottom-up pixels into picture rows.
std::vector<ScreenProbe> PanelProbes(const platform::GameObject& panel, int screenHeight);

}  // namespace ascendo::window
