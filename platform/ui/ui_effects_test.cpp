#include "platform/ui/ui_effects.h"

#include <gtest/gtest.h>

#include "platform/engine/time.h"
#include "platform/ui/testing/pointer_recorder.h"
#include "platform/ui/testing/ui_fixture.h"

namespace platform::ui {
namespace {

class UIEffectsTest : public testing::UITest {};

TEST_F(UIEffectsTest, HighlightHoleLetsHitsThroughOnlyOverItsTarget) {
  RectTransform& canvas = MakeCanvas("Canvas");
  Image& card = MakeImage("Card", canvas, {100, 100}, {300, 0});
  auto& recorder = card.GetGameObject().AddComponent<testing::ClickRecorder>();
  recorder.journal = &journal;
  RectTransform& dimNode = MakeNode("Dim", canvas, {});
  dimNode.SetStretch();
  auto& hole = dimNode.GetGameObject().AddComponent<HighlightHole>();
  hole.target = &card.Rect();
  hole.padding = {10, 10};
  Frame();
  EXPECT_EQ(hole.HoleWorldRect(), (Rect{1200, 480, 120, 120}));
  EXPECT_EQ(UISystem::Get().Raycast({1260, 540}), &card.GetGameObject());
  EXPECT_EQ(UISystem::Get().Raycast({1205, 540}), nullptr);  // the padded hole shows nothing there
  EXPECT_EQ(UISystem::Get().Raycast({500, 540}), &dimNode.GetGameObject());
  driver.Click("Card");
  EXPECT_EQ(journal, (std::vector<std::string>{"Card.Down", "Card.Up", "Card.Click"}));
  hole.target = nullptr;
  hole.SetHole({100, 100, 0}, {50, 20});
  EXPECT_EQ(hole.HoleWorldRect(), (Rect{65, 80, 70, 40}));
}

TEST_F(UIEffectsTest, ShineSweepsWaitsAndRepeatsOnUnscaledTime) {
  RectTransform& canvas = MakeCanvas("Canvas");
  auto& shine = MakeImage("Logo", canvas, {100, 100}).GetGameObject().AddComponent<ShineEffect>();
  shine.duration = 0.5f;
  shine.delay = 0.25f;
  Time::SetTimeScale(0);
  shine.Play();
  engine.AdvanceSeconds(0.25, 1.0 / 64);
  EXPECT_NEAR(shine.Progress(), 0.5f, 1e-4f);
  engine.AdvanceSeconds(0.25 + 0.25 + 0.125, 1.0 / 64);  // end, the delay, then a quarter again
  EXPECT_NEAR(shine.Progress(), 0.25f, 0.04f);
  shine.Reset();
  EXPECT_FALSE(shine.IsPlaying());
  EXPECT_EQ(shine.Progress(), 0);
  shine.loop = false;
  shine.Play();
  engine.AdvanceSeconds(1, 1.0 / 64);
  EXPECT_FALSE(shine.IsPlaying());
  EXPECT_EQ(shine.Progress(), 1);
}

TEST_F(UIEffectsTest, CanvasMadeOnABigScreenIsScaledAtOnce) {
  Screen::SetSize(3840, 2160);
  RectTransform& canvas = MakeCanvas("Canvas");
  EXPECT_FLOAT_EQ(canvas.LocalScale().x, 2);
  EXPECT_EQ(canvas.SizeDelta(), (Vector2{1920, 1080}));
  EXPECT_EQ(MakeNode("Node", canvas, {100, 100}).WorldRect(), (Rect{1820, 980, 200, 200}));
}

}  // namespace
}  // namespace platform::ui
