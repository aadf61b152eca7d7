#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"

namespace platform::ui {
namespace {

class WidgetsTest : public testing::UITest {};

TEST_F(WidgetsTest, SliderClampsRoundsAndMovesItsFill) {
  RectTransform& canvas = MakeCanvas("Canvas");
  Image& back = MakeImage("Slider", canvas, {400, 40});
  auto& slider = back.GetGameObject().AddComponent<Slider>();
  RectTransform& area = MakeNode("Fill Area", back.Rect(), {});
  area.SetStretch();
  RectTransform& fill = MakeNode("Fill", area, {});
  slider.SetFillRect(&fill);
  std::vector<float> changes;
  slider.onValueChanged.Add([&](float v) { changes.push_back(v); });

  struct Case {
    float min, max;
    bool whole;
    float set;
    float value, fillRight;
  };
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f, 0.25f},
      {0, 100, false, 150, 100, 1},
      {0, 10, true, 3.6f, 4, 0.4f},
      {5, 10, false, -1, 5, 0},
  };
  for (const Case& c : cases) {
    slider.SetMinValue(c.min);
    slider.SetMaxValue(c.max);
    slider.SetWholeNumbers(c.whole);
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.Value(), c.value) << c.set;
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, c.fillRight) << c.set;
  }
  changes.clear();
  slider.SetValueWithoutNotify(7);
  EXPECT_TRUE(changes.empty());
  // Pressing at three quarters of the bar sets the value there.
  slider.SetMinValue(0);
  slider.SetMaxValue(1);
  driver.ClickAt({960 + 100, 540});
  EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
  EXPECT_EQ(changes.back(), 0.75f);
}

TEST_F(WidgetsTest, ToggleFlipsOnClickAndShowsItsGraphic) {
  RectTransform& canvas = MakeCanvas("Canvas");
  Image& box = MakeImage("Toggle", canvas, {60, 60});
  auto& toggle = box.GetGameObject().AddComponent<Toggle>();
  Image& check = MakeImage("Checkmark", box.Rect(), {40, 40});
  toggle.graphic = &check;
  toggle.SetIsOnWithoutNotify(false);
  std::vector<bool> changes;
  toggle.onValueChanged.Add([&](bool on) { changes.push_back(on); });
  driver.Click("Toggle");
  driver.Click("Toggle/Checkmark");  // a child graphic hands the click to the toggle
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_FALSE(check.Enabled());
}

TEST_F(WidgetsTest, ScrollRectNormalisedPositionsReadAndWriteTheContentPlace) {
  RectTransform& canvas = MakeCanvas("Canvas");
  Image& view = MakeImage("Scroll", canvas, {400, 300});
  auto& scroll = view.GetGameObject().AddComponent<ScrollRect>();
  scroll.vertical = false;
  scroll.movementType = ScrollRect::MovementType::Clamped;
  scroll.inertia = false;
  RectTransform& content = MakeNode("Content", view.Rect(), {1400, 300});
  content.SetAnchors({0, 0.5f}, {0, 0.5f});
  content.SetPivot({0, 0.5f});
  content.SetAnchoredPosition({0, 0});
  scroll.content = &content;
  std::vector<Vector2> changes;
  scroll.onValueChanged.Add([&](Vector2 v) { changes.push_back(v); });
  Frame();

  struct Case {
    float normalised, contentX;
  };
  for (Case c : {Case{0, 0}, Case{1, -1000}, Case{0.25f, -250}}) {
    scroll.SetHorizontalNormalizedPosition(c.normalised);
    EXPECT_NEAR(content.AnchoredPosition().x, c.contentX, 0.01f) << c.normalised;
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), c.normalised, 1e-4f) << c.normalised;
  }
  Frame();
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().x, 0.25f, 1e-4f);
  // Dragging left by 100 px moves the content with the finger; clamped at the far end.
  // Steps of 10 px: the drag starts where the first step crosses the threshold.
  driver.DragAt({960, 540}, {860, 540}, 10);
  EXPECT_NEAR(content.AnchoredPosition().x, -250 - 90, 0.01f);
  driver.DragAt({960, 540}, {0, 540}, 4);
  EXPECT_NEAR(content.AnchoredPosition().x, -1000, 0.01f);
}

class ScrollMotionTest : public WidgetsTest {
 protected:
  ScrollMotionTest() {
    RectTransform& canvas = MakeCanvas("Canvas");
    Image& view = MakeImage("Scroll", canvas, {400, 300});
    scroll = &view.GetGameObject().AddComponent<ScrollRect>();
    scroll->vertical = false;
    content = &MakeNode("Content", view.Rect(), {2000, 300});
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    content->SetAnchoredPosition({-200, 0});
    scroll->content = content;
  }
  float X() const { return content->AnchoredPosition().x; }
  // Press, then one move per frame, then release.
  void Flick(float pixelsPerFrame, int frames) {
    Vector2 p{960, 540};
    Device().Press(p);
    Frame();
    for (int i = 0; i < frames; ++i) {
      p.x += pixelsPerFrame;
      Device().Move(p);
      Frame();
    }
    Device().Release(p);
    Frame();
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollMotionTest, InertiaCarriesAFlickOnAndDiesDown) {
  Flick(-20, 10);
  float atRelease = X();
  EXPECT_LT(scroll->Velocity().x, -100);
  engine.AdvanceSeconds(0.5);
  EXPECT_LT(X(), atRelease - 50);
  engine.AdvanceSeconds(5);
  EXPECT_EQ(scroll->Velocity().x, 0);
  float rest = X();
  Frame();
  EXPECT_EQ(X(), rest);

  scroll->inertia = false;
  Flick(-20, 10);
  atRelease = X();
  engine.AdvanceSeconds(0.5);
  EXPECT_EQ(X(), atRelease);
}

TEST_F(ScrollMotionTest, ElasticEdgesStretchUnderTheFingerAndSpringBack) {
  content->SetAnchoredPosition({0, 0});  // left end showing
  scroll->inertia = false;
  Device().Press({960, 540});
  Frame();
  for (int i = 1; i <= 10; ++i) {
    Device().Move({960.0f + 20 * i, 540});
    Frame();
  }
  float stretched = X();
  EXPECT_GT(stretched, 0);
  EXPECT_LT(stretched, 190);  // less than the finger moved past the threshold
  Device().Release({1160, 540});
  Frame();
  engine.AdvanceSeconds(2);
  EXPECT_NEAR(X(), 0, 0.5f);
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0, 1e-3f);
}

TEST_F(ScrollMotionTest, MouseWheelScrollsTheViewUnderTheCursor) {
  scroll->horizontal = true;
  scroll->scrollSensitivity = 10;
  Device().MouseMove({960, 540});
  Device().Scroll({0, 3});
  Frame();
  EXPECT_NEAR(X(), -230, 0.01f);  // a vertical wheel moves a horizontal-only view
  Device().MouseMove({100, 100});
  Device().Scroll({0, 3});
  Frame();
  EXPECT_NEAR(X(), -230, 0.01f);  // not over it: nothing
}

TEST_F(WidgetsTest, SafeAreaAnchorsFollowTheScreenAndIgnoreNegativeOrigins) {
  RectTransform& canvas = MakeCanvas("Canvas");
  RectTransform& panel = MakeNode("Panel", canvas, {});
  auto& safe = panel.GetGameObject().AddComponent<SafeArea>();
  Screen::SetSize(2000, 1000);
  struct Case {
    Rect area;
    Vector2 min, max;
  };
  const Case cases[] = {
      {{100, 50, 1800, 900}, {0.05f, 0.05f}, {0.95f, 0.95f}},
      {{-10, 0, 2000, 1000}, {0.05f, 0.05f}, {0.95f, 0.95f}},  // unchanged
      {{0, 0, 2000, 1000}, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    Screen::SetSafeArea(c.area);
    Frame();
    EXPECT_EQ(panel.AnchorMin(), c.min) << c.area.x;
    EXPECT_EQ(panel.AnchorMax(), c.max) << c.area.x;
  }
  (void)safe;

  LogCapture capture(true);
  auto& plain = GameObject::Create("Plain");
  plain.AddComponent<SafeArea>();
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot apply safe area - no RectTransform found on Plain"));
  Ref<GameObject> handle = &plain;
  Frame();
  EXPECT_FALSE(handle);
}

TEST_F(WidgetsTest, DriverFindsNodesByPathOrNameAndReadsThem) {
  RectTransform& canvas = MakeCanvas("Canvas");
  RectTransform& panel = MakeNode("Panel", canvas, {300, 100}, {-100, 50});
  auto& label = MakeNode("Label", panel, {200, 50}).GetGameObject().AddComponent<Text>();
  label.SetText("x5");
  label.color = Color{1, 0, 0, 0.5f};
  panel.GetGameObject().SetActive(false);
  EXPECT_EQ(driver.Find("Canvas/Panel/Label"), &label.GetGameObject());
  EXPECT_EQ(driver.Find("Panel/Label"), &label.GetGameObject());
  EXPECT_EQ(driver.Find("Label"), &label.GetGameObject());
  EXPECT_EQ(driver.Find("Canvas/Missing"), nullptr);
  EXPECT_THROW(driver.Get("Missing"), std::runtime_error);
  EXPECT_EQ(driver.TextOf("Panel"), "x5");
  EXPECT_EQ(driver.ColorOf("Label"), (Color{1, 0, 0, 0.5f}));
  EXPECT_FALSE(driver.IsActive("Label"));
  Rect r = driver.ScreenRect("Panel");
  EXPECT_EQ(r.Center(), (Vector2{860, 590}));
}

}  // namespace
}  // namespace platform::ui
