#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/ui_fixture.h"

namespace platform::ui {
namespace {

class UISystemTest : public testing::UITest {};

TEST_F(UISystemTest, DrawListRunsBackToFrontWithCombinedAlphaAndClips) {
  RectTransform& top = MakeCanvas("Top", 5);
  RectTransform& main = MakeCanvas("Main", 0);
  auto& windows = MakeNode("Windows", main, {1920, 1080});
  auto& windowGroup = windows.GetGameObject().AddComponent<CanvasGroup>();
  windowGroup.alpha = 0.5f;
  Image& window = MakeImage("Window", windows, {400, 400});
  window.color.a = 0.8f;
  Image& raised = MakeImage("Raised", window.Rect(), {100, 100});
  auto& raisedCanvas = raised.GetGameObject().AddComponent<Canvas>();
  raisedCanvas.overrideSorting = true;
  raisedCanvas.sortingOrder = 2;
  auto& own = raised.GetGameObject().AddComponent<CanvasGroup>();
  own.ignoreParentGroups = true;
  own.alpha = 0.25f;
  Image& overlay = MakeImage("Overlay", main, {200, 200});
  overlay.GetGameObject().AddComponent<RectMask2D>();
  Image& clipped = MakeImage("Clipped", overlay.Rect(), {500, 50});
  Image& hud = MakeImage("Hud", top, {50, 50});
  MakeImage("Hidden", main, {10, 10}).GetGameObject().SetActive(false);
  Frame();

  auto items = UISystem::Get().DrawList();
  std::vector<std::string> names;
  for (auto& item : items) names.push_back(item.graphic->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Window", "Overlay", "Clipped", "Raised", "Hud"}));
  auto find = [&](Graphic& g) {
    for (auto& item : items)
      if (item.graphic == &g) return item;
    return DrawItem{};
  };
  EXPECT_FLOAT_EQ(find(window).alpha, 0.4f);
  EXPECT_FLOAT_EQ(find(raised).alpha, 0.25f);  // ignores the windows' group
  EXPECT_EQ(find(raised).canvas, &raisedCanvas);
  EXPECT_TRUE(find(clipped).clipped);
  EXPECT_EQ(find(clipped).clip, (Rect{860, 440, 200, 200}));
  EXPECT_FALSE(find(hud).clipped);
  // Hits outside the mask miss the clipped part of the wide child.
  EXPECT_EQ(UISystem::Get().Raycast({1200, 540}), nullptr);
  EXPECT_EQ(UISystem::Get().Raycast({1050, 540}), &clipped.GetGameObject());
}

}  // namespace
}  // namespace platform::ui
