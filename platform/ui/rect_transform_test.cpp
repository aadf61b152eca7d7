#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/ui_fixture.h"

namespace platform::ui {
namespace {

class RectTransformTest : public testing::UITest {};

void ExpectRect(Rect actual, Rect expected, const std::string& label) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << label;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << label;
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << label;
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << label;
}

TEST_F(RectTransformTest, AnchoredRectanglesFollowScreenSizeAndMatchMode) {
  RectTransform& canvas = MakeCanvas("Canvas");
  auto& scaler = *canvas.GetGameObject().GetComponent<CanvasScaler>();
  // 200 x 100 in the top-right corner, 20 and 10 units in.
  RectTransform& corner = MakeNode("Corner", canvas, {200, 100});
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetPivot({1, 1});
  corner.SetAnchoredPosition({-20, -10});
  // Stretched with margins left 10, bottom 20, right 30, top 40.
  RectTransform& fill = MakeNode("Fill", canvas, {});
  fill.SetAnchors({0, 0}, {1, 1});
  fill.SetOffsetMin({10, 20});
  fill.SetOffsetMax({-30, -40});

  struct Case {
    int width, height;
    ScreenMatchMode mode;
    float scale;
  };
  const Case cases[] = {
      {1920, 1080, ScreenMatchMode::MatchWidthOrHeight, 1},
      {3840, 2160, ScreenMatchMode::MatchWidthOrHeight, 2},
      {2400, 1080, ScreenMatchMode::MatchWidthOrHeight, std::sqrt(1.25f)},
      {2400, 1080, ScreenMatchMode::Expand, 1},
      {2400, 1080, ScreenMatchMode::Shrink, 1.25f},
      {1080, 1920, ScreenMatchMode::MatchWidthOrHeight, 1},
      {1080, 1920, ScreenMatchMode::Expand, 0.5625f},
      {1080, 1920, ScreenMatchMode::Shrink, 1920.0f / 1080.0f},
  };
  for (const Case& c : cases) {
    std::string label = std::to_string(c.width) + "x" + std::to_string(c.height) + " mode " +
                        std::to_string(static_cast<int>(c.mode));
    Screen::SetSize(c.width, c.height);
    scaler.screenMatchMode = c.mode;
    Frame();  // the layout pass picks up the screen
    float s = c.scale, w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    EXPECT_NEAR(canvas.GetGameObject().GetComponent<Canvas>()->ScaleFactor(), s, 1e-4f) << label;
    ExpectRect(corner.WorldRect(), {w - 220 * s, h - 110 * s, 200 * s, 100 * s}, label + " corner");
    ExpectRect(fill.WorldRect(), {10 * s, 20 * s, w - 40 * s, h - 60 * s}, label + " fill");
    EXPECT_NEAR(fill.Width(), w / s - 40, 0.01f) << label;
  }
}

TEST_F(RectTransformTest, OwnFieldsApplyAtOnceAndLocalPositionWritesMoveTheAnchoredPosition) {
  RectTransform& canvas = MakeCanvas("Canvas");
  RectTransform& panel = MakeNode("Panel", canvas, {400, 200});
  panel.SetPivot({0, 0});
  RectTransform& child = MakeNode("Child", panel, {50, 50});
  child.SetAnchors({1, 1}, {1, 1});
  child.SetAnchoredPosition({-25, -25});
  // Panel's rect is (0, 0)-(400, 200) around its pivot; the child sits 25 in from its top right.
  EXPECT_EQ(child.LocalPosition(), (Vector3{375, 175, 0}));
  panel.SetSizeDelta({600, 300});  // the child keeps its corner without waiting for a pass
  EXPECT_EQ(child.LocalPosition(), (Vector3{575, 275, 0}));
  child.SetLocalPosition({500, 250, 3});
  EXPECT_EQ(child.AnchoredPosition(), (Vector2{-100, -50}));
  EXPECT_EQ(child.OffsetMin(), (Vector2{-125, -75}));
  EXPECT_EQ(child.OffsetMax(), (Vector2{-75, -25}));

  // Reparenting without keeping the world pose keeps the anchored placement.
  RectTransform& other = MakeNode("Other", canvas, {100, 100});
  child.SetParent(&other, false);
  EXPECT_EQ(child.AnchoredPosition(), (Vector2{-100, -50}));
  EXPECT_EQ(child.LocalPosition(), (Vector3{-50, 0, 3}));
}

TEST_F(RectTransformTest, NewChildTakesItsPlaceInAParentWithAnOffCentrePivot) {
  RectTransform& canvas = MakeCanvas("Canvas");
  RectTransform& panel = MakeNode("Panel", canvas, {400, 200});
  panel.SetPivot({0, 0});
  RectTransform& child = RectOf(GameObject::CreateWith<RectTransform>("Child", &panel));
  EXPECT_EQ(child.LocalPosition(), (Vector3{200, 100, 0}));
  EXPECT_EQ(child.Position(), (Vector3{1160, 640, 0}));
}

TEST_F(RectTransformTest, ScreenPointsMapToLocalPointsOfRotatedAndScaledRects) {
  RectTransform& canvas = MakeCanvas("Canvas");
  RectTransform& node = MakeNode("Node", canvas, {200, 100}, {100, 0});
  node.SetLocalEulerAngles({0, 0, 90});
  node.SetLocalScale({2, 2, 1});
  Vector2 local = node.ScreenPointToLocal({1060, 640});  // 100 px above its centre on screen
  EXPECT_NEAR(local.x, 50, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  EXPECT_TRUE(node.ContainsScreenPoint({1060, 740}));   // rotated: tall on screen
  EXPECT_FALSE(node.ContainsScreenPoint({1260, 540}));
}

TEST_F(RectTransformTest, StretchFillsTheParentWithUnitScale) {
  RectTransform& canvas = MakeCanvas("Canvas");
  RectTransform& panel = MakeNode("Panel", canvas, {10, 10}, {300, 200});
  panel.SetLocalScale({3, 3, 3});
  panel.SetStretch();
  EXPECT_EQ(panel.AnchorMin(), (Vector2{0, 0}));
  EXPECT_EQ(panel.AnchorMax(), (Vector2{1, 1}));
  EXPECT_EQ(panel.LocalScale(), (Vector3{1, 1, 1}));
  ExpectRect(panel.WorldRect(), {0, 0, 1920, 1080}, "stretched");
}

}  // namespace
}  // namespace platform::ui
