#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/log.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/pointer_recorder.h"
#include "platform/ui/testing/ui_fixture.h"

namespace platform::ui {
namespace {

using testing::ClickRecorder;
using testing::PointerRecorder;
using Journal = std::vector<std::string>;

class EventSystemTest : public testing::UITest {
 protected:
  template <typename R>
  R& Record(GameObject& go) {
    auto& r = go.AddComponent<R>();
    r.journal = &journal;
    return r;
  }
  Journal Take() { return std::exchange(journal, {}); }
  Vector2 centre{960, 540};
};

TEST_F(EventSystemTest, HitTestingHonoursSortingGroupsTargetsAndActivity) {
  // The front canvas is made first: its sorting order, not creation order, puts it on top.
  RectTransform& frontCanvas = MakeCanvas("FrontCanvas", 1);
  RectTransform& backCanvas = MakeCanvas("BackCanvas", 0);
  Image& back = MakeImage("Back", backCanvas, {800, 800});
  Image& card = MakeImage("Card", backCanvas, {100, 100});
  Image& dim = MakeImage("Dim", backCanvas, {1920, 1080});  // later sibling: over the card
  Image& front = MakeImage("Front", frontCanvas, {200, 200});
  auto& frontGroup = frontCanvas.GetGameObject().AddComponent<CanvasGroup>();
  (void)back;

  struct Case {
    const char* label;
    std::function<void(bool)> change;  // true applies, false reverts
    const char* expected;
  };
  std::vector<Case> cases = {
      {"front canvas on top", [](bool) {}, "Front"},
      {"front group lets hits through", [&](bool on) { frontGroup.blocksRaycasts = !on; }, "Dim"},
      {"a disabled group has no say",
       [&](bool on) {
         frontGroup.blocksRaycasts = !on;
         frontGroup.SetEnabled(!on);
       },
       "Front"},
      {"world-space canvas is not hit-tested",
       [&](bool on) { frontCanvas.GetGameObject().GetComponent<Canvas>()->renderMode = on ? RenderMode::WorldSpace : RenderMode::ScreenSpaceOverlay; },
       "Dim"},
      {"front not a hit target", [&](bool on) { front.raycastTarget = !on; }, "Dim"},
      {"front object inactive", [&](bool on) { front.GetGameObject().SetActive(!on); }, "Dim"},
      {"front graphic disabled", [&](bool on) { front.SetEnabled(!on); }, "Dim"},
      {"front canvas below back", [&](bool on) { frontCanvas.GetGameObject().GetComponent<Canvas>()->sortingOrder = on ? -1 : 1; }, "Dim"},
      {"card raised by an overriding canvas",
       [&](bool on) {
         front.GetGameObject().SetActive(!on);
         if (on) {
           auto& c = card.GetGameObject().AddComponent<Canvas>();
           c.overrideSorting = true;
           c.sortingOrder = 2;
         } else {
           Object::DestroyNow(card.GetGameObject().GetComponent<Canvas>());
         }
       },
       "Card"},
      {"dim ignored lets the card through",
       [&](bool on) {
         front.GetGameObject().SetActive(!on);
         dim.raycastTarget = !on;
       },
       "Card"},
      {"nothing blocks outside every rect", [&](bool on) { centre = on ? Vector2{5000, 5000} : Vector2{960, 540}; }, ""},
  };
  for (auto& c : cases) {
    c.change(true);
    UISystem::Get().RebuildLayout();
    GameObject* hit = UISystem::Get().Raycast(centre);
    EXPECT_EQ(hit ? hit->Name() : std::string(), c.expected) << c.label;
    c.change(false);
  }
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverThePressedObject) {
  RectTransform& canvas = MakeCanvas("Canvas");
  Record<ClickRecorder>(MakeImage("A", canvas, {100, 100}, {-200, 0}).GetGameObject());
  Record<ClickRecorder>(MakeImage("B", canvas, {100, 100}, {200, 0}).GetGameObject());

  driver.ClickAt({760, 540});
  EXPECT_EQ(Take(), (Journal{"A.Down", "A.Up", "A.Click"}));

  // Press on A, slide to B, release there: A hears its up, nobody clicks.
  Device().Press({760, 540});
  Frame();
  Device().Move({1160, 540});
  Frame();
  Device().Release({1160, 540});
  Frame();
  EXPECT_EQ(Take(), (Journal{"A.Down", "A.Up"}));

  // Off and back on before the release still clicks.
  Device().Press({760, 540});
  Device().Move({1160, 540});
  Frame();
  Device().Move({770, 545});
  Device().Release({770, 545});
  Frame();
  EXPECT_EQ(Take(), (Journal{"A.Down", "A.Up", "A.Click"}));
}

TEST_F(EventSystemTest, HandlerOnAnAncestorReceivesEventsOfAChildGraphic) {
  RectTransform& canvas = MakeCanvas("Canvas");
  RectTransform& panel = MakeNode("Panel", canvas, {400, 400});
  Record<ClickRecorder>(panel.GetGameObject());
  MakeImage("Icon", panel, {100, 100});
  driver.ClickAt(centre);
  EXPECT_EQ(Take(), (Journal{"Panel.Down", "Panel.Up", "Panel.Click"}));
}

TEST_F(EventSystemTest, DragStartsAfterTheThresholdAndTakesThePressAway) {
  RectTransform& canvas = MakeCanvas("Canvas");
  Image& list = MakeImage("List", canvas, {600, 300});
  Record<PointerRecorder>(list.GetGameObject());
  Record<ClickRecorder>(MakeImage("Item", list.Rect(), {100, 100}).GetGameObject());

  Device().Press(centre);
  Frame();
  Device().Move(centre + Vector2{6, 0});
  Frame();
  EXPECT_EQ(Take(), (Journal{"Item.Down"}));  // 6 px: still a press
  Device().Move(centre + Vector2{12, 0});
  Frame();
  EXPECT_EQ(Take(), (Journal{"List.BeginDrag", "Item.Up", "List.Drag(6,0)"}));
  Device().Move(centre + Vector2{40, -5});
  Frame();
  Device().Release(centre + Vector2{40, -5});
  Frame();
  EXPECT_EQ(Take(), (Journal{"List.Drag(28,-5)", "List.EndDrag"}));
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhileInteractable) {
  RectTransform& canvas = MakeCanvas("Canvas");
  RectTransform& panel = MakeNode("Panel", canvas, {400, 400});
  auto& group = panel.GetGameObject().AddComponent<CanvasGroup>();
  Image& image = MakeImage("Button", panel, {200, 80});
  auto& button = image.GetGameObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.Add([&] { ++clicks; });

  struct Case {
    bool buttonInteractable, groupInteractable;
    int expected;
  };
  for (Case c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
    clicks = 0;
    button.interactable = c.buttonInteractable;
    group.interactable = c.groupInteractable;
    EXPECT_TRUE(driver.Click("Canvas/Panel/Button"));
    EXPECT_EQ(clicks, c.expected) << c.buttonInteractable << c.groupInteractable;
  }
}

TEST_F(EventSystemTest, LongPressRaisesTheLongClickInsteadOfTheClick) {
  RectTransform& canvas = MakeCanvas("Canvas");
  auto& button = MakeImage("Button", canvas, {200, 80}).GetGameObject().AddComponent<Button>();
  button.longClickTime = 0.5f;
  Journal events;
  button.onClick.Add([&] { events.push_back("click"); });
  button.onLongClick.Add([&] { events.push_back("long"); });
  driver.Hold("Button", 0.3);
  EXPECT_EQ(events, (Journal{"click"}));
  events.clear();
  driver.Hold("Button", 0.6);
  EXPECT_EQ(events, (Journal{"long"}));
}

TEST_F(EventSystemTest, FaultInAHandlerIsLoggedAndTheOthersStillRun) {
  struct Throwing : Behaviour, IPointerDownHandler {
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("boom"); }
  };
  RectTransform& canvas = MakeCanvas("Canvas");
  GameObject& target = MakeImage("Target", canvas, {100, 100}).GetGameObject();
  target.AddComponent<Throwing>();
  Record<ClickRecorder>(target);
  LogCapture capture(true);
  driver.ClickAt(centre);
  EXPECT_EQ(Take(), (Journal{"Target.Down", "Target.Up", "Target.Click"}));
  ASSERT_FALSE(capture.Entries().empty());
  EXPECT_NE(capture.Entries().front().text.find("boom"), std::string::npos);
}

TEST_F(EventSystemTest, DebugTextNamesThePointerTargets) {
  RectTransform& canvas = MakeCanvas("Canvas");
  Record<ClickRecorder>(MakeImage("Target", canvas, {100, 100}).GetGameObject());
  Device().Press(centre);
  Frame();
  std::string text = EventSystem::Current()->DebugText();
  EXPECT_NE(text.find("press: Target"), std::string::npos) << text;
  EXPECT_NE(text.find("Pointer 0"), std::string::npos) << text;
}

}  // namespace
}  // namespace platform::ui
