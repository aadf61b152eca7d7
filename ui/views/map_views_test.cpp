#include <gtest/gtest.h>

#include <map>

#include "platform/reactive/subject.h"
#include "platform/ui/testing/ui_fixture.h"
#include "ui/ui_types.h"
#include "ui/views/map_views.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::UI::View::Component::Map {
namespace {

using namespace platform;

class FakeLockService final : public Meta::IMapLockService {
 public:
  struct Info final : Meta::ILockDisplayInfo {
    std::string text;
    std::string StatusText() const override { return text; }
  };
  void Register(const std::vector<const Meta::MapViewDataConfig*>&) override {}
  bool IsLocked(const std::string& id) override { return locked.count(id) > 0; }
  void PerformAction(const std::string& id) override { actions.push_back(id); }
  reactive::Observable<bool> ObserveLockState(const std::string&) override { return state.AsObservable(); }
  reactive::Observable<std::shared_ptr<const Meta::ILockDisplayInfo>> ObserveDisplayInfo(const std::string&) override {
    return display.AsObservable();
  }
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
  for (const Case& c : {Case{0.999f, "99%", 0.001f}, Case{1, "100%", 0}, Case{0.25f, "25%", 0.75f}}) {
    card.SetCurrentProgress(c.progress);
    EXPECT_EQ(card._currentProgressText->GetText(), c.text);
    EXPECT_NEAR(fill.FillAmount(), c.fill, 1e-4f);
  }
  card.AddProgress(0.25f);
  engine.AdvanceSeconds(0.3);
  EXPECT_EQ(card._currentProgressText->GetText(), "50%");
  EXPECT_NEAR(fill.FillAmount(), 0.5f, 1e-4f);

  struct Time {
    double seconds;
    const char* text;
  };
  for (const Time& t : {Time{65, "01:05"}, Time{3600, "01:00:00"}, Time{3725, "01:02:05"}, Time{0, "00:00"}}) {
    card.SetBestTime(TimeSpan::FromSeconds(t.seconds));
    EXPECT_EQ(card._bestTimeText->GetText(), t.text);
  }
}

TEST_F(MapViewsTest, MenuCardFollowsTheLockServiceOnlyForALockedMap) {
  auto config = std::make_shared<Meta::MapViewDataConfig>();
  config->_mapId = Core::Ascendo::Config::MapId::ColorRun;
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
  open->BindLockDisplay(service);
  EXPECT_FALSE(service.state.HasObservers()) << "an unlocked map binds nothing";
  service.state.OnNext(true);
  EXPECT_EQ(open->State(), MapViewItemState::Unlocked);
  Object::DestroyNow(open->GetGameObject());

  service.locked["7"] = true;
  MapViewItem* card = makeCard("Locked");
  card->BindLockDisplay(service);
  service.state.OnNext(true);
  EXPECT_EQ(card->State(), MapViewItemState::Locked);
  EXPECT_TRUE(card->_blockedObjects[0]->ActiveSelf());
  EXPECT_FALSE(card->_unlockedObjects[0]->ActiveSelf());
  service.Show("04:59");
  EXPECT_EQ(card->_lockText->GetText(), "04:59");
  EXPECT_TRUE(card->_lockText->GetGameObject().ActiveSelf());
  service.display.OnNext(nullptr);
  EXPECT_FALSE(card->_lockText->GetGameObject().ActiveSelf());
  driver.Click("LockedLockButton");
  EXPECT_EQ(service.actions, std::vector<std::string>{"7"});
  service.state.OnNext(false);
  EXPECT_EQ(card->State(), MapViewItemState::Unlocked);

  card->BindLockDisplay(service);  // a second binding replaces the first
  EXPECT_EQ(service.state.ObserverCount(), 1u);
  Object::DestroyNow(card->GetGameObject());
  EXPECT_FALSE(service.state.HasObservers()) << "the bindings end with the card";
}

}  // namespace
}  // namespace Kordel::Script::UI::View::Component::Map
