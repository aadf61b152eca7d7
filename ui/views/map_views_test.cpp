/*
 * Tests the two map cards and the tutorial pointer on widgets built in a test canvas. The tests
 * wire the public references by hand, then call setters, push values through a fake lock service
 * or click through the driver, and move the engine clock so that tweens can finish. The lock
 * service is built on two subjects, so a test decides when a lock change or a status arrives. The
 * pointer tests use a menu card as their target, under a full-screen darkening.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/log.h"
#include "platform/reactive/subject.h"
#include "platform/ui/canvas.h"
#include "platform/ui/testing/ui_fixture.h"
#include "ui/ui_types.h"
#include "ui/views/map_views.h"
#include "ui/views/tutorial_pointer.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::UI::View::Component::Map {
namespace {

using namespace platform;

// A lock service the test controls: it pushes states and statuses by hand and reads back the
// performed actions. One pair of subjects serves all ids, so a push reaches each bound card,
// whatever its map.
class FakeLockService final : public Meta::IMapLockService {
 public:
  struct Info final : Meta::ILockDisplayInfo {
    std::string text;
    std::string StatusText() const override { return text; }
  };
  void Register(const std::vector<const Meta::MapViewDataConfig*>&) override {}
  // Only the key counts, so an id stored with false would be locked too.
  bool IsLocked(const std::string& id) override { return locked.count(id) > 0; }
  void PerformAction(const std::string& id) override { actions.push_back(id); }
  reactive::Observable<bool> ObserveLockState(const std::string&) override { return state.AsObservable(); }
  reactive::Observable<std::shared_ptr<const Meta::ILockDisplayInfo>> ObserveDisplayInfo(const std::string&) override {
    return display.AsObservable();
  }
  // Wraps the text in a new info object, as the card takes its status through the interface; a
  // null info has to be pushed through display directly.
  void Show(std::string text) {
    auto info = std::make_shared<Info>();
    info->text = std::move(text);
    display.OnNext(info);
  }

  std::map<std::string, bool> locked;
  std::vector<std::string> actions;
  reactive::Subject<bool> state;
  reactive::Subject<std::shared_ptr<const Meta::ILockDisplayInfo>> display;
};

class MapViewsTest : public ui::testing::UITest {
 protected:
  MapViewsTest() { RegisterUiTypes(); }

  Texts::ShadowedText& MakeText(const std::string& name, Transform& parent) {
    auto& go = MakeNode(name, parent, {200, 50}).GetGameObject();
    go.AddComponent<ui::Text>();
    return go.AddComponent<Texts::ShadowedText>();
  }

  ui::RectTransform& canvas = MakeCanvas("Canvas");
};

TEST_F(MapViewsTest, ResultCardShowsProgressAsWhatIsLeftAndTheBestTime) {
  auto& card = MakeNode("Card", canvas, {400, 300}).GetGameObject().AddComponent<MapView>();
  ui::Image& fill = MakeImage("Fill", card.GetTransform(), {400, 40});
  fill.type = ui::ImageType::Filled;
  card._progressSliderImage = fill;
  card._currentProgressText = MakeText("Progress", card.GetTransform());
  card._bestTimeText = MakeText("Best", card.GetTransform());
  struct Case {
    float progress;
    const char* text;
    float fill;
  };
  // The order matters: the last case leaves the fill at 0.75, which is where AddProgress starts.
  // The first case shows that the percentage is cut and not rounded up to 100.
  for (const Case& c : {Case{0.999f, "99%", 0.001f}, Case{1, "100%", 0}, Case{0.25f, "25%", 0.75f}}) {
    card.SetCurrentProgress(c.progress);
    EXPECT_EQ(card._currentProgressText->GetText(), c.text);
    EXPECT_NEAR(fill.FillAmount(), c.fill, 1e-4f);
  }
  // 25 points on top of 25% give 50% in the text and a fill of 0.75 - 0.25 = 0.5.
  card.AddProgress(0.25f);
  // Longer than the card's default animation of 0.2 seconds, so both tweens have ended.
  engine.AdvanceSeconds(0.3);
  EXPECT_EQ(card._currentProgressText->GetText(), "50%");
  EXPECT_NEAR(fill.FillAmount(), 0.5f, 1e-4f);

  struct Time {
    double seconds;
    const char* text;
  };
  // The full hour switches the format: 3600 seconds show hours, 65 do not, and zero still gives a
  // complete "00:00".
  for (const Time& t : {Time{65, "01:05"}, Time{3600, "01:00:00"}, Time{3725, "01:02:05"}, Time{0, "00:00"}}) {
    card.SetBestTime(TimeSpan::FromSeconds(t.seconds));
    EXPECT_EQ(card._bestTimeText->GetText(), t.text);
  }
}

TEST_F(MapViewsTest, MenuCardFollowsTheLockServiceOnlyForALockedMap) {
  auto config = std::make_shared<Meta::MapViewDataConfig>();
  // As a string this map's id is "7", the key the fake service is asked for below.
  config->_mapId = Core::Ascendo::Config::MapId::ColorRun;
  // The cards share one config but get their own objects. The name goes in front of each node's
  // name, so that the driver can click a certain card's button.
  auto makeCard = [&](const std::string& name) {
    auto& card = MakeNode(name, canvas, {300, 400}).GetGameObject().AddComponent<MapViewItem>();
    card._mapViewDataConfig = config;
    card._blockedObjects = {MakeNode(name + "Blocked", card.GetTransform(), {10, 10}).GetGameObject()};
    card._unlockedObjects = {MakeNode(name + "Open", card.GetTransform(), {10, 10}).GetGameObject()};
    card._lockText = MakeText(name + "LockText", card.GetTransform());
    card._lockButton = MakeImage(name + "LockButton", card.GetTransform(), {100, 100}).GetGameObject().AddComponent<ui::Button>();
    return &card;
  };
  FakeLockService service;

  MapViewItem* open = makeCard("Open");
  open->SetState(MapViewItemState::Unlocked);
  // No id is locked yet, so this call returns before it subscribes.
  open->BindLockDisplay(service);
  EXPECT_FALSE(service.state.HasObservers()) << "an unlocked map binds nothing";
  // Nobody listens to this push; had the card subscribed, it would turn to Locked here.
  service.state.OnNext(true);
  EXPECT_EQ(open->State(), MapViewItemState::Unlocked);
  Object::DestroyNow(open->GetGameObject());

  service.locked["7"] = true;
  MapViewItem* card = makeCard("Locked");
  // Binding alone does not lock the card: the state comes with the push on the next line.
  card->BindLockDisplay(service);
  service.state.OnNext(true);
  EXPECT_EQ(card->State(), MapViewItemState::Locked);
  EXPECT_TRUE(card->_blockedObjects[0]->ActiveSelf());
  EXPECT_FALSE(card->_unlockedObjects[0]->ActiveSelf());
  service.Show("04:59");
  EXPECT_EQ(card->_lockText->GetText(), "04:59");
  EXPECT_TRUE(card->_lockText->GetGameObject().ActiveSelf());
  // A null info must hide the text, just as an empty status does.
  service.display.OnNext(nullptr);
  EXPECT_FALSE(card->_lockText->GetGameObject().ActiveSelf());
  // Finds the button by its node name, "Locked" and "LockButton" put together.
  driver.Click("LockedLockButton");
  EXPECT_EQ(service.actions, std::vector<std::string>{"7"});
  // The unlock arrives through the same subscription, which stays in place afterwards.
  service.state.OnNext(false);
  EXPECT_EQ(card->State(), MapViewItemState::Unlocked);

  card->BindLockDisplay(service);  // a second binding replaces the first
  // The id is still in service.locked, so the second call got as far as subscribing; without the
  // clearing in between there would be 2 observers.
  EXPECT_EQ(service.state.ObserverCount(), 1u);
  Object::DestroyNow(card->GetGameObject());
  EXPECT_FALSE(service.state.HasObservers()) << "the bindings end with the card";
}

TEST_F(MapViewsTest, MenuCardCountsCheckpointsAgainstTheMapsCoinEntry) {
  using Data::ProgressCollectableItemType;
  auto items = std::make_shared<Core::Ascendo::ProgressItems::ProgressCollectableItemConfig>();
  // The two Coin entries have different counts to show which one is taken: 12, not 99. The Star
  // entry must not be counted at all.
  items->_progressCollectableItemAssetData = {{ProgressCollectableItemType::Star, "Star", {}, 3, false},
                                              {ProgressCollectableItemType::Coin, "Checkpoint", {}, 12, false},
                                              {ProgressCollectableItemType::Coin, "Late", {}, 99, false}};
  auto config = std::make_shared<Meta::MapViewDataConfig>();
  config->_progressCollectableItemConfig = items;
  auto& card = MakeNode("Card", canvas, {300, 400}).GetGameObject().AddComponent<MapViewItem>();
  card._checkPointProgress = MakeText("Checkpoints", card.GetTransform());
  card._progress = MakeText("Percent", card.GetTransform());
  card._mapViewDataConfig = config;

  card.SetCheckPointProgress(5);
  EXPECT_EQ(card._checkPointProgress->GetText(), "5/12") << "the first Coin entry counts";
  card.SetCurrentProgress(0.999f);
  EXPECT_EQ(card._progress->GetText(), "99%");

  // Captures the log from here on, so that the warning of the next checkpoint call can be found.
  LogCapture log(true);
  // Removes both Coin entries and keeps the Star. The card's config shares this object, so the
  // card sees the change without being wired again.
  items->_progressCollectableItemAssetData.erase(items->_progressCollectableItemAssetData.begin() + 1,
                                                 items->_progressCollectableItemAssetData.end());
  card.SetCheckPointProgress(6);
  EXPECT_EQ(card._checkPointProgress->GetText(), "5/12") << "without a Coin entry the text stays";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "without a Coin entry"));
  // A card without any config must keep its text too, like one whose config has no Coin entry.
  card._mapViewDataConfig = {};
  card.SetCheckPointProgress(7);
  EXPECT_EQ(card._checkPointProgress->GetText(), "5/12");
}

class TutorialPointerTest : public MapViewsTest {
 protected:
  // The card is made before the tutorial root, so the root's full-screen image lies above it and
  // would take its taps. Only the raised canvas that Show adds lets the card answer. The root
  // starts transparent and inactive, so Show has to bring it up.
  TutorialPointerTest() {
    card = &MakeImage("Card", canvas, {300, 400}, {-400, 0}).GetGameObject().AddComponent<MapViewItem>();
    card->_button = card->GetGameObject().AddComponent<ui::Button>();
    card->OnClick().Subscribe([this](auto) { ++cardClicks; });
    auto& root = MakeNode("Tutorial", canvas, {1920, 1080}).GetGameObject();
    root.AddComponent<ui::Image>().color = Color{0, 0, 0, 0.6f};  // the darkening
    pointer = &root.AddComponent<TutorialPointer>();
    pointer->_canvasGroup = root.AddComponent<ui::CanvasGroup>();
    pointer->_canvasGroup->alpha = 0;
    pointer->_backgroundgButton = root.AddComponent<ui::Button>();
    pointer->_pointer = MakeNode("Hand", root.GetTransform(), {80, 80}).GetTransform();
    root.SetActive(false);
  }

  MapViewItem* card = nullptr;
  TutorialPointer* pointer = nullptr;
  int cardClicks = 0;
};

TEST_F(TutorialPointerTest, RaisesTheCardOverTheDarkeningAndLoopsTheClickUntilHidden) {
  int backgroundClicks = 0;
  pointer->Init();
  // The callback is the background's click, counted apart from the card's own clicks.
  pointer->Show(*card, [&] { ++backgroundClicks; });
  auto* raised = card->GetComponent<ui::Canvas>();
  ASSERT_NE(raised, nullptr);
  EXPECT_TRUE(raised->overrideSorting);
  EXPECT_EQ(raised->sortingOrder, 2);
  EXPECT_EQ(pointer->_pointer->Position(), card->GetTransform().Position());

  // 0.25 seconds fall within the fade-in; the next step, to 0.55, goes past its end.
  engine.AdvanceSeconds(0.25);
  EXPECT_FALSE(pointer->IsClicking()) << "the click loop waits for the fade-in";
  engine.AdvanceSeconds(0.3);
  EXPECT_NEAR(pointer->_canvasGroup->alpha, 1, 1e-4f);
  EXPECT_TRUE(pointer->IsClicking());
  // Stops the clock in the middle of the loop, where the hand is smaller and turned; the
  // tolerances allow for the frame steps.
  engine.AdvanceSeconds(0.44);
  EXPECT_NEAR(pointer->_pointer->LocalScale().x, 0.8f, 0.03f) << "half a click down";
  EXPECT_NEAR(pointer->_pointer->LocalEulerAngles().z, 15, 0.5f);

  // The canvas is 1920 wide with its centre at 960, so the card at -400 has its centre at x = 560.
  driver.ClickAt({560, 540});  // the card, left of the screen centre
  EXPECT_EQ(cardClicks, 1) << "the raised card takes the tap above the darkening";
  // The card is 300 wide and ends at x = 710, so this tap meets only the background.
  driver.ClickAt({1500, 540});
  EXPECT_EQ(backgroundClicks, 1);


  // Hide acts in two stages: the loop, the hand's pose and the raycasts change at once, while the
  // card's canvas and the root follow later.
  pointer->Hide();
  EXPECT_FALSE(pointer->IsClicking());
  EXPECT_EQ(pointer->_pointer->LocalScale(), Vector3(1, 1, 1)) << "the hand's pose comes back";
  EXPECT_FALSE(pointer->_canvasGroup->blocksRaycasts);
  // The canvas is gone only after a frame has passed, so the check waits for one.
  Frame();
  EXPECT_EQ(card->GetComponent<ui::Canvas>(), nullptr) << "the card sinks back";
  // The root is still active and fading here, so it is the switched-off raycasts that keep this
  // tap from counting.
  driver.ClickAt({1500, 540});
  EXPECT_EQ(backgroundClicks, 1) << "the background no longer answers";
  // Gives the fade-out time to end, after which the root is switched off.
  engine.AdvanceSeconds(0.6);
  EXPECT_FALSE(pointer->GetGameObject().ActiveSelf());
}

TEST_F(TutorialPointerTest, DoesNothingWithoutACanvasGroup) {
  // Taken away before Init, so that both Init and Show have to cope without it.
  pointer->_canvasGroup = {};
  pointer->Init();
  pointer->Show(*card, [] {});
  // No canvas was added, so Show stopped before it raised the card.
  EXPECT_EQ(card->GetComponent<ui::Canvas>(), nullptr);
}

}  // namespace
}  // namespace Kordel::Script::UI::View::Component::Map
