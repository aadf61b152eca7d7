// The map portal of a hub scene follows its map's lock.
#include <gtest/gtest.h>

#include "foundation/utility/map_id.h"
#include "platform/reactive/subject.h"
#include "platform/ui/testing/ui_fixture.h"
#include "ui/map_world/map_world_view_item.h"
#include "ui/ui_types.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::Meta {
namespace {

using namespace platform;
using InfoPtr = std::shared_ptr<const ILockDisplayInfo>;

// A lock whose state and status the test sets; it remembers which map was asked for.
class ScriptedLock final : public IMapLockService {
 public:
  struct Info final : ILockDisplayInfo {
    explicit Info(std::string t) : text(std::move(t)) {}
    std::string text;
    std::string StatusText() const override { return text; }
  };
  void Register(const std::vector<const MapViewDataConfig*>&) override {}
  // Constant and not tied to the state subject: the tests steer the lock only by pushing values.
  bool IsLocked(const std::string&) override { return true; }
  void PerformAction(const std::string&) override {}
  // Records every request for the lock state; ObserveDisplayInfo records nothing, so asked counts
  // one entry per observer of the state. The id does not select a stream: one OnNext reaches all
  // observers.
  reactive::Observable<bool> ObserveLockState(const std::string& id) override {
    asked.push_back(id);
    return state.AsObservable();
  }
  reactive::Observable<InfoPtr> ObserveDisplayInfo(const std::string&) override { return display.AsObservable(); }

  std::vector<std::string> asked;
  reactive::Subject<bool> state;
  reactive::Subject<InfoPtr> display;
};

// Stands in for the scene manager that the trigger's Construct requires; loading does nothing.
class NoScenes final : public KV::SomeProject::Infrastructure::SceneManager::ISceneManager {
 public:
  void LoadScene(const std::string&, bool) override {}
  reactive::Observable<reactive::Unit> ObserveSceneLoad(const std::string&, bool) override { return {}; }
};

class MapWorldViewItemTest : public ui::testing::UITest {
 protected:
  MapWorldViewItemTest() {
    RegisterUiTypes();
    map->_mapId = Core::Ascendo::Config::MapId::Lava;
    map->_mapName = "Lava";
    map->_mapIcon = "LavaIcon";
  }
  UI::View::Component::Texts::ShadowedText& MakeText(const std::string& name) {
    auto& go = MakeNode(name, canvas, {200, 50}).GetGameObject();
    go.AddComponent<ui::Text>();
    return go.AddComponent<UI::View::Component::Texts::ShadowedText>();
  }

  ui::RectTransform& canvas = MakeCanvas("Canvas");
  std::shared_ptr<MapViewDataConfig> map = std::make_shared<MapViewDataConfig>();
  // Fixture members outlive the test body's locals, so the plain pointer that the portal's
  // Construct stores stays valid throughout.
  ScriptedLock lock;
  NoScenes scenes;
};

TEST_F(MapWorldViewItemTest, DecorationsAndStatusFollowTheLockUntilThePortalIsGone) {
  auto& portal = GameObject::Create("Portal").AddComponent<MapWorldViewItem>();
  auto& trigger = GameObject::Create("Trigger").AddComponent<MapTransitionTrigger>();
  auto& locked = GameObject::Create("Chains");
  auto& open = GameObject::Create("Gate");
  portal._mapConfig = AssetRef<MapViewDataConfig>(map);
  portal._trigger = trigger;
  portal._mapNameText = MakeText("Name");
  portal._lockStatusText = MakeText("Status");
  portal._backgroundImage = MakeImage("Background", canvas, {100, 100});
  // The empty reference checks that ShowLockState skips an unset slot.
  portal._lockedObjects = {locked, Ref<GameObject>()};
  portal._unlockedObjects = {open};
  // Services are handed over by hand before the first Frame, because Start looks at the lock
  // service only once and subscribes to nothing if it is null.
  portal.Construct(lock);
  trigger.Construct(lock, scenes);
  Frame();
  EXPECT_EQ(portal._mapNameText->GetText(), "Lava");
  EXPECT_EQ(portal._backgroundImage->sprite, "LavaIcon");
  EXPECT_EQ(lock.asked, (std::vector<std::string>{"5", "5"}));  // the portal's and the trigger's

  struct Step {
    bool locked;
    InfoPtr info;
    const char* text;
  };
  // The second step follows a shown "12:00", so its null info must actively clear the text. The
  // third swaps the decorations back and passes real info whose text is empty.
  const Step steps[] = {
      {true, std::make_shared<ScriptedLock::Info>("12:00"), "12:00"},
      {true, nullptr, ""},
      {false, std::make_shared<ScriptedLock::Info>(""), ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    lock.state.OnNext(step.locked);
    lock.display.OnNext(step.info);
    EXPECT_EQ(locked.ActiveSelf(), step.locked);
    EXPECT_EQ(open.ActiveSelf(), !step.locked);
    EXPECT_EQ(trigger.IsLocked(), step.locked);
    EXPECT_EQ(portal._lockStatusText->GetText(), step.text);
  }

  // The last step left the chains inactive. A subscription that survived the portal would switch
  // them on at the next true, so their staying inactive shows that the destroyed portal no longer
  // reacts.
  GameObject::Destroy(portal.GetGameObject());
  Frame();
  lock.state.OnNext(true);
  EXPECT_FALSE(locked.ActiveSelf());
}

// The bare portal has a map but no widgets or trigger, so it asks for the lock once. The empty one
// has no map and leaves Start before asking, which is why a single "5" is recorded. The values
// pushed afterwards must pass through the missing widgets without harm.
TEST_F(MapWorldViewItemTest, APortalWithoutWidgetsOrMapSkipsWhatIsMissing) {
  auto& bare = GameObject::Create("Bare").AddComponent<MapWorldViewItem>();
  bare._mapConfig = AssetRef<MapViewDataConfig>(map);
  bare.Construct(lock);
  auto& empty = GameObject::Create("Empty").AddComponent<MapWorldViewItem>();
  empty.Construct(lock);
  Frame();
  lock.state.OnNext(true);
  lock.display.OnNext(std::make_shared<ScriptedLock::Info>("Unlock with ad"));
  EXPECT_EQ(lock.asked, std::vector<std::string>{"5"});
}

}  // namespace
}  // namespace Kordel::Script::Meta
