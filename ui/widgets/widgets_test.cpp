/*
 * Exercises the buttons, effects, texts and small widgets as a player would meet them. Each test
 * assembles real objects under a canvas, sends input through a driver that finds them by name,
 * advances a simulated clock and then reads public state or what the widget published. Times are
 * chosen just before and just after a threshold, so a change to a default duration or delay can
 * break tests that never name it. The time scale is shared state and has to be put back after use.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/engine/time.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "ui/ui_types.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/effects.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::UI::View::Component {
namespace {

using namespace platform;
using ButtonExtension::ButtonOnFeel;
using ButtonExtension::ButtonOnHold;
using Effects::UIPumpEffect;

// Allows for rounding, since some expected channels are fractions such as 235/255 and the actual
// ones come out of a tween.
void ExpectColour(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f);
  EXPECT_NEAR(actual.g, expected.g, 1e-4f);
  EXPECT_NEAR(actual.b, expected.b, 1e-4f);
  EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

// Gives each test a fresh canvas, counters at zero and a helper that builds a button wired to
// those counters.
class WidgetTest : public ui::testing::UITest {
 protected:
  // The canvas below is made by its member initialiser, which runs before this body. Creating it
  // must therefore not depend on the registered types.
  WidgetTest() { RegisterUiTypes(); }
  ui::RectTransform& canvas = MakeCanvas("Canvas");

  ButtonOnFeel& MakeFeelButton() {
    ui::Image& image = MakeImage("Button", canvas, {200, 80});
    auto& button = image.GetGameObject().AddComponent<ui::Button>();
    auto& feel = image.GetGameObject().AddComponent<ButtonOnFeel>();
    // Assigned before the frame below, in which the new components get to start.
    feel._button = button;
    feel.OnClick.Subscribe([this](auto) { ++clicks; });
    feel.OnLongClick.Subscribe([this](auto) { ++longClicks; });
    Frame();
    return feel;
  }

  int clicks = 0;
  int longClicks = 0;
};

// Checks each row at 0.1 s and again at 0.2 s after the release. The shrink takes 0.15 s, so the
// click must be absent at the first check and counted at the second.
TEST_F(WidgetTest, FeelButtonClicksAfterItsShrinkAndLongClicksAfterTwoSecondsHeld) {
  struct Case {
    const char* name;
    float timeScale;
    bool locked;
    double holdSeconds;  // 0: a tap
    int clicks, longClicks;
  };
  // Holds of 1.9 and 2.1 seconds bracket the long-click threshold, and the longer one still yields
  // its ordinary click as well. With the time scale at 0 the click arrives but the long click does
  // not: the shrink ignores the pause while the hold timer obeys it. A locked button gives
  // neither.
  const Case cases[] = {
      {"tap", 1, false, 0, 1, 0},
      {"tap while paused", 0, false, 0, 1, 0},
      {"hold short of two seconds", 1, false, 1.9, 1, 0},
      {"hold two seconds", 1, false, 2.1, 1, 1},
      {"hold while paused", 0, false, 2.5, 1, 0},
      {"locked tap", 1, true, 0, 0, 0},
      {"locked long press", 1, true, 2.5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ButtonOnFeel& feel = MakeFeelButton();
    feel.SetLock(c.locked);
    // The counters belong to the fixture and would carry over from the previous row.
    clicks = longClicks = 0;
    Time::SetTimeScale(c.timeScale);
    if (c.holdSeconds > 0)
      driver.Hold("Button", c.holdSeconds);
    else
      driver.Click("Button");
    engine.AdvanceSeconds(0.1);
    EXPECT_EQ(clicks, 0) << "the click waits for the shrink";
    engine.AdvanceSeconds(0.1);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(longClicks, c.longClicks);
    // The time scale is global, so a paused row would otherwise freeze game time for the next one.
    Time::SetTimeScale(1);
    // Each row builds another object named "Button"; the old one must be gone before the driver
    // looks up that name again.
    Object::DestroyNow(feel.GetGameObject());
  }
}

TEST_F(WidgetTest, FeelButtonLongClickComesWhileHeldAndASecondTapDuringTheShrinkIsIgnored) {
  ButtonOnFeel& feel = MakeFeelButton();
  driver.Press("Button");
  // Just past two seconds with the pointer still down: the long click does not wait for the
  // release, whereas the ordinary click does.
  engine.AdvanceSeconds(2.05);
  EXPECT_EQ(longClicks, 1);
  EXPECT_EQ(clicks, 0);
  driver.Release();
  driver.Click("Button");  // inside the 0.15 s of the first click's shrink
  engine.AdvanceSeconds(0.5);
  // One click for two taps, because the second fell within the shrink. The scale check then shows
  // that the animation ended at full size.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(feel.GetTransform().LocalScale(), Vector3(1, 1, 1));
}

// One button goes through all the rows, so each row also starts from whatever the previous release
// left behind. Safe outranks warning: with both set the button turns green and does not shake.
TEST_F(WidgetTest, HoldButtonColourFollowsPressSafeAndWarning) {
  ui::Image& image = MakeImage("Hold", canvas, {200, 80});
  auto& shake = image.GetGameObject().AddComponent<Effects::UIShakeEffect>();
  auto& hold = image.GetGameObject().AddComponent<ButtonOnHold>();
  hold._buttonImages = {Ref<ui::Image>(image)};
  hold.Init();
  int downs = 0, ups = 0;
  hold.OnKeyDown.Subscribe([&](auto) { ++downs; });
  hold.OnKeyUp.Subscribe([&](auto) { ++ups; });

  struct Case {
    const char* name;
    bool safe, warning;
    Color colour;
    bool shaking;
  };
  const Case cases[] = {
      {"pressed, plain", false, false, {1, 1, 1, 1}, false},
      {"pressed, safe", true, false, {0, 1, 0, 1}, false},
      {"pressed, safe and warning", true, true, {0, 1, 0, 1}, false},
      {"pressed, warning", false, true, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hold.SetSafe(c.safe);
    hold.SetWarning(c.warning);
    driver.Press("Hold");
    EXPECT_EQ(downs, 1) << "the key-down comes at once";
    // Long enough for the colour change to finish, so the final colour is compared and not one on
    // the way.
    engine.AdvanceSeconds(0.35);
    ExpectColour(image.color, c.colour);
    EXPECT_EQ(shake.IsShaking(), c.shaking);
    driver.Release();
    engine.AdvanceSeconds(0.35);
    EXPECT_EQ(ups, 1);
    // Compared exactly, unlike the pressed colour: a release has to bring back plain white, with
    // no remainder from the tween.
    EXPECT_EQ(image.color, Color(1, 1, 1, 1));
    EXPECT_FALSE(shake.IsShaking());
    // Each row expects exactly one key-down and one key-up.
    downs = ups = 0;
  }
}

// Relies on the effect's defaults, a delay of 1 s and a pump of 0.5 s.
TEST_F(WidgetTest, PumpEveryDelayNeverWhilePressedAndResumesAfterRelease) {
  ui::RectTransform& node = MakeNode("Pump", canvas, {100, 100});
  auto& pump = node.GetGameObject().AddComponent<UIPumpEffect>();
  pump.Init();
  pump.StartContinuousPumping();
  engine.AdvanceSeconds(0.95);
  EXPECT_FALSE(pump.IsPumping()) << "the first pump waits one delay";
  // One pump: up to 1.1, down to 0.9, back to 1 within half a second.
  float highest = 1, lowest = 1;
  // Samples the scale in each frame, because both extremes are passed within a single pump. The 40
  // frames span the rest of the delay and the whole pump, but end before the next one.
  for (int frame = 0; frame < 40; ++frame) {
    Frame();
    highest = std::max(highest, node.LocalScale().x);
    lowest = std::min(lowest, node.LocalScale().x);
  }
  EXPECT_NEAR(highest, 1.1f, 0.01f);
  EXPECT_NEAR(lowest, 0.9f, 0.03f);  // frames fall either side of the turn
  EXPECT_FLOAT_EQ(node.LocalScale().x, 1.0f);
  EXPECT_FALSE(pump.IsPumping());

  // Three delays pass without a pump while pressed. After the release 0.9 s is still too early and
  // 1.1 s is enough, so the wait begins anew at the release and not at the last pump.
  pump.SetIsPressed(true);
  engine.AdvanceSeconds(3);
  EXPECT_FALSE(pump.IsPumping());
  EXPECT_FLOAT_EQ(node.LocalScale().x, 1.0f);
  pump.SetIsPressed(false);
  engine.AdvanceSeconds(0.9);
  EXPECT_FALSE(pump.IsPumping());
  engine.AdvanceSeconds(0.2);
  EXPECT_TRUE(pump.IsPumping());

  pump.DoOnePump();
  // The flag is checked as well as the motion, since continuous pumping also stands still between
  // two pumps.
  EXPECT_FALSE(pump.IsContinuousPumpingActive());
  engine.AdvanceSeconds(3);
  EXPECT_FALSE(pump.IsPumping()) << "one pump only";
}

TEST_F(WidgetTest, ShadowedTextBuildsOneShadowBehindAndWritesBoth) {
  ui::RectTransform& node = MakeNode("Title", canvas, {300, 60}, {10, 20});
  auto& text = node.GetGameObject().AddComponent<ui::Text>();
  text.color = Color(1, 0.5f, 0, 1);
  auto& shadowed = node.GetGameObject().AddComponent<Texts::ShadowedText>();
  Frame();
  // By now the text lies inside its shadow, so this call has to recognise the parent by its name
  // and stop there.
  shadowed.Start();  // a second start builds nothing more
  Frame();

  GameObject* shadow = driver.Find("Canvas/Title_Shadow");
  ASSERT_NE(shadow, nullptr);
  // The shadow is the canvas's one child and holds the text, so the pair takes up a single place
  // among the siblings.
  EXPECT_EQ(canvas.ChildCount(), 1);
  EXPECT_EQ(node.Parent(), &shadow->GetTransform());
  // The text keeps only the negated offset, (0, -3) turned into (0, 3), while the node's original
  // position and size have moved to the shadow.
  EXPECT_EQ(node.AnchoredPosition(), Vector2(0, 3));
  auto& back = static_cast<ui::RectTransform&>(shadow->GetTransform());
  EXPECT_EQ(back.AnchoredPosition(), Vector2(10, 20));
  EXPECT_EQ(back.SizeDelta(), Vector2(300, 60));
  // A component left on the clone would go on to build a shadow of its own.
  EXPECT_EQ(shadow->GetComponent<Texts::ShadowedText>(), nullptr);
  ui::Text* shadowText = shadow->GetComponent<ui::Text>();
  EXPECT_EQ(shadowText->color, Color(0, 0, 0, 1));
  EXPECT_FALSE(shadowText->raycastTarget);

  // Counts for one second and is read at 1.1 s. Both texts must end at "+10", and the orange set
  // at the beginning must survive the count.
  shadowed.DoCounter(0, 10, 1, "+", 0, "");
  engine.AdvanceSeconds(1.1);
  EXPECT_EQ(text.GetText(), "+10");
  EXPECT_EQ(shadowText->GetText(), "+10");
  EXPECT_EQ(text.color, Color(1, 0.5f, 0, 1));
}

TEST_F(WidgetTest, TextWrapperMirrorsWordsAndStyleButNotColour) {
  ui::RectTransform& node = MakeNode("Name", canvas, {300, 60});
  auto& front = node.GetGameObject().AddComponent<ui::Text>();
  auto& back = MakeNode("NameShadow", canvas, {300, 60}).GetGameObject().AddComponent<ui::Text>();
  auto& wrapper = node.GetGameObject().AddComponent<Texts::TextWrapper>();
  // Only the shadow is assigned; the wrapper finds the front text on its own object.
  wrapper._shadowText = back;
  wrapper.SetText("Bot 7");
  wrapper.color(Color(1, 0, 0, 1));
  wrapper.fontStyle(ui::FontStyle::Strikethrough);
  EXPECT_EQ(back.GetText(), "Bot 7");
  EXPECT_EQ(back.fontStyle, ui::FontStyle::Strikethrough);
  EXPECT_EQ(front.color, Color(1, 0, 0, 1));
  // The back text still has the white it was created with, although the front one turned red.
  EXPECT_EQ(back.color, Color::White());
}

TEST_F(WidgetTest, QuantityCountsUpFromWhatItShowedLast) {
  auto& quantityText = MakeNode("Quantity", canvas, {100, 40}).GetGameObject().AddComponent<ui::Text>();
  auto& maxText = MakeNode("Max", canvas, {100, 40}).GetGameObject().AddComponent<ui::Text>();
  auto& view = MakeNode("Counter", canvas, {200, 40}).GetGameObject().AddComponent<QuantityFromMaxTextView>();
  view._quantityText = quantityText.GetGameObject().AddComponent<Texts::TextWrapper>();
  view._maxQuantityText = maxText.GetGameObject().AddComponent<Texts::TextWrapper>();
  // The calls are chained, and the maximum appears at once because it has no animation.
  view.SetQuantity(5, true).SetMaxQuantity(10);
  EXPECT_EQ(maxText.GetText(), "10");
  Frame();
  Frame();
  // Two frames into the 0.2 s count the number has to be on its way, which rules out a jump
  // straight to 5.
  EXPECT_LT(std::stoi(quantityText.GetText()), 5) << "counts from 0";
  engine.AdvanceSeconds(0.3);
  EXPECT_EQ(quantityText.GetText(), "5");
  // Without animation the text changes within the call, so no frame is needed before the check.
  view.SetQuantity(2, false);
  EXPECT_EQ(quantityText.GetText(), "2");
}

TEST_F(WidgetTest, ToggleMovesItsKnobAndPublishesOnlyChanges) {
  ui::Image& back = MakeImage("Toggle", canvas, {120, 60});
  auto& button = back.GetGameObject().AddComponent<ui::Button>();
  auto& toggle = back.GetGameObject().AddComponent<Toggles::Toggle>();
  ui::RectTransform& knob = MakeNode("Knob", back.Rect(), {50, 50}, {-30, 0});
  auto& on = MakeNode("On", back.Rect(), {10, 10}, {30, 0}).GetGameObject().AddComponent<Toggles::ToggleItem>();
  auto& off = MakeNode("Off", back.Rect(), {10, 10}, {-30, 0}).GetGameObject().AddComponent<Toggles::ToggleItem>();
  // The backgrounds are only compared as names, so no such pictures have to exist.
  on._background = "toggle_on";
  on._markPosition = on.GetTransform();
  off._background = "toggle_off";
  off._markPosition = off.GetTransform();
  toggle._button = button;
  toggle._mark = knob;
  toggle._background = back;
  toggle._toggleEnable = on;
  toggle._toggleDisable = off;
  std::vector<bool> changes;
  toggle.OnToggleChanged.Subscribe([&](bool v) { changes.push_back(v); });

  // A new toggle is already off, so this is no change and publishes nothing.
  toggle.SetToggle(false);
  EXPECT_TRUE(changes.empty());
  toggle.SetToggle(true);
  EXPECT_EQ(changes, std::vector<bool>{true});
  EXPECT_EQ(knob.Position(), on.GetTransform().Position());
  EXPECT_EQ(back.sprite, "toggle_on");

  // Clicks reach the toggle only from here on. The first one flips it from on to off, and after
  // Dispose another click must add no third entry.
  toggle.Initialize();
  driver.Click("Toggle");
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  toggle.Dispose();
  driver.Click("Toggle");
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(WidgetTest, RotationInputTurnsByDragAndResetsToItsDefault) {
  ui::Image& area = MakeImage("Preview", canvas, {600, 600});
  auto& input = area.GetGameObject().AddComponent<UI::Input::CharacterRotationInput>();
  std::vector<float> yaws;
  input.Rotation.Subscribe([&](Vector3 r) { yaws.push_back(r.y); });
  ui::PointerEventData drag;
  drag.delta = {10, 0};
  input.OnDrag(drag);
  // 180 - 10 * 0.5 = 175.
  EXPECT_FLOAT_EQ(yaws.back(), 175);
  input.ResetRotation();
  EXPECT_FLOAT_EQ(yaws.back(), 180);
  // Had the reset changed only the published value and not the running angle, this drag would give
  // 170.
  input.OnDrag(drag);
  EXPECT_FLOAT_EQ(yaws.back(), 175) << "the next drag starts from the default";
  // A drag to the left turns the other way. Only the direction is checked, not the exact angle.
  driver.Drag("Preview", {-40, 0});
  EXPECT_GT(yaws.back(), 175);
}

// Both runs last one second, 60 frames of 1/60 s and 30 of 1/30 s, so each should move the texture
// by -0.0025 * 60 = -0.15.
TEST_F(WidgetTest, BackgroundScrollSpeedDoesNotFollowTheFrameRate) {
  auto run = [&](int frames, double dt) {
    ui::Image& image = MakeImage("Back", canvas, {100, 100});
    // An active object would start the mover as soon as it is added, with no image yet, and the
    // mover would log an error and disable itself.
    image.GetGameObject().SetActive(false);  // as a template: fields first, then enabled
    auto& mover = image.GetGameObject().AddComponent<BackgroundMover>();
    mover._image = image;
    image.GetGameObject().SetActive(true);
    Frame();
    // Measured from here, so movement during the start-up frame does not count.
    float before = image.mainTextureOffset.y;
    engine.AdvanceFrames(frames, dt);
    float moved = image.mainTextureOffset.y - before;
    Object::DestroyNow(image.GetGameObject());
    return moved;
  };
  float at60 = run(60, 1.0 / 60.0);
  float at30 = run(30, 1.0 / 30.0);
  EXPECT_NEAR(at60, -0.15f, 0.005f);
  EXPECT_NEAR(at30, at60, 0.005f);

  LogCapture log(true);
  // This mover does start without an image, and has to report it and switch itself off.
  auto& bare = MakeNode("Bare", canvas, {100, 100}).GetGameObject().AddComponent<BackgroundMover>();
  Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Image component not assigned!"));
  EXPECT_FALSE(bare.Enabled());
}

// No time passes between the two progress readings, so equal values mean that the second enable
// left the shine alone; a restart would have put it back to the beginning. Disabling must then
// stop it, swap the sprite and block clicks.
TEST_F(WidgetTest, ShopButtonKeepsARunningShineWhenEnabledAgain) {
  ui::Image& image = MakeImage("Shop", canvas, {200, 80});
  auto& shop = image.GetGameObject().AddComponent<Shop::ShopButton>();
  shop._button = image.GetGameObject().AddComponent<ui::Button>();
  shop._backgroundButton = image;
  shop._enableBackground = "shop_on";
  shop._disableBackground = "shop_off";
  auto& shine = image.GetGameObject().AddComponent<ui::ShineEffect>();
  shop._shinyEffect = shine;
  shop.SetEnable(true);
  engine.AdvanceSeconds(0.3);
  float progress = shine.Progress();
  EXPECT_GT(progress, 0);
  shop.SetEnable(true);
  EXPECT_FLOAT_EQ(shine.Progress(), progress);
  shop.SetEnable(false);
  EXPECT_FALSE(shine.IsPlaying());
  EXPECT_EQ(image.sprite, "shop_off");
  EXPECT_FALSE(shop._button->interactable);
}

}  // namespace
}  // namespace Kordel::Script::UI::View::Component
