#include "garden/runtime/garden_ui_utils.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/ui/screen.h"
#include "platform/ui/testing/ui_fixture.h"

namespace Torvel::MiniGame::Garden {
namespace {

class GardenUIUtilsTest : public platform::ui::testing::UITest {};

// Under a screen-space canvas a world position is a screen pixel: the UI point lands where the
// world object is seen, whichever rectangle of the canvas it is placed in.
TEST_F(GardenUIUtilsTest, TheUIPointSitsOverTheWorldObject) {
  platform::ui::Screen::SetSize(1280, 720);
  auto& camera = platform::GameObject::Create("Camera").AddComponent<platform::render::Camera>();
  camera.GetTransform().SetPosition({0, 2, -10});
  auto& plant = platform::GameObject::Create("Plant");
  auto& canvas = MakeCanvas("Canvas");
  auto& panel = MakeNode("Panel", canvas, {300, 200}, {150, -80});
  panel.SetLocalScale({2, 2, 1});

  for (platform::Vector3 at : {platform::Vector3{0, 2, 0}, platform::Vector3{3, 1, 5}, platform::Vector3{-4, 4, 20}}) {
    plant.GetTransform().SetPosition(at);
    const platform::Vector3 screen = camera.WorldToScreenPoint(at);
    for (platform::ui::RectTransform* rect : {&canvas, &panel}) {
      const platform::Vector3 ui = GardenUIUtils::GetUIWorldPositionFromWorldObject(plant.GetTransform(), camera, *rect);
      EXPECT_NEAR(ui.x, screen.x, 1e-2f);
      EXPECT_NEAR(ui.y, screen.y, 1e-2f);
      EXPECT_NEAR(ui.z, 0, 1e-3f);
    }
  }
}

}  // namespace
}  // namespace Torvel::MiniGame::Garden
