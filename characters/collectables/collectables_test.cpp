/*
 * Checks who may collect a pickup, what pickups give and in which order, how they leave the scene,
 * and how the timed spawner refills its points. Pickup() builds an item worth 7 with a currency
 * provider and a fake panel manager, so tests can compare balances and recorded calls. Tests call
 * OnTriggerEnter or Collect directly; only the former applies the tag and player checks and marks
 * the item collected. Seconds moves the scene on, which delayed destruction and refills depend on.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "characters/collectables/collectable_items.h"
#include "characters/collectables/collectible_item_spawner.h"
#include "characters/testing/addon_fixture.h"
#include "foundation/currency/currency.h"
#include "foundation/stand_ins/chest_window_stand_in.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/panels/screen_slot.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"

namespace characters::testing {
namespace {

namespace Collectables = Kordel::Script::Core::Collectables;
using Collectables::BaseCollectibleItem;
using Collectables::CollectibleItemConfig;
using Corvane::PanelManager::IPanelController;
using platform::GameObject;

// A chest window and a tutorial overlay that record what they are told, in order.
class FakeWindow : public IPanelController,
                   public Kordel::Script::Meta::ChestWindowStandIn,
                   public Collectables::ITutorialOverlayController {
 public:
  // Goes into the same list as the setters, so comparing the list also shows whether the window
  // was filled before it was opened.
  void Open() override { calls.push_back("Open"); }
  void Close() override {}
  // Throws so that a pickup reaching for the panel itself fails the test instead of passing
  // unnoticed.
  Corvane::PanelManager::IPanel& GetPanel() override { throw std::logic_error("unused"); }
  void Release() override {}
  Corvane::PanelManager::CallbackDispatcher& Callbacks() override { return callbacks; }
  Corvane::PanelManager::IPanelManager* GetPanelManager() const override { return nullptr; }
  void SetPanelManager(Corvane::PanelManager::IPanelManager*) override {}
  void NotifyLoaded() override {}
  void Dispose() override {}

  // Returns the window itself, as the other chest setters do, because the chest pickup chains its
  // calls.
  Kordel::Script::Meta::IChestWindowController& SetChestConfig(const platform::ConfigAsset* config) override {
    calls.push_back(config ? "SetChestConfig map" : "SetChestConfig none");
    return *this;
  }
  Kordel::Script::Meta::IChestWindowController& SetRewardSourceType(Kordel::Script::Meta::RewardSystem::RewardSourceType source) override {
    calls.push_back("SetRewardSourceType " + std::to_string(static_cast<int>(source)));
    return *this;
  }
  Kordel::Script::Meta::IChestWindowController& SetIsActiveBanner(bool on) override {
    calls.push_back(on ? "SetIsActiveBanner on" : "SetIsActiveBanner off");
    return *this;
  }
  Kordel::Script::Meta::IChestWindowController& SetNeedInterstitial(bool on) override {
    calls.push_back(on ? "SetNeedInterstitial on" : "SetNeedInterstitial off");
    return *this;
  }
  // Records the header rather than a bare call, so the test can tell which note arrived.
  void SetTutorialTextConfig(const Kordel::Script::Tutorial::TutorialTextConfig* config) override {
    calls.push_back("SetTutorialTextConfig " + (config ? config->Header() : std::string("none")));
  }

  Corvane::PanelManager::CallbackDispatcher callbacks;
  std::vector<std::string> calls;
};

// Only the type_index overload of LoadPanel hands out a window, the one shared by chest and
// tutorial pickups. Their calls therefore pile up in a single list until a test clears it.
class FakePanelManager final : public Corvane::PanelManager::IPanelManager {
 public:
  Corvane::PanelManager::PanelDispatcher& GetPanelDispatcher() override { throw std::logic_error("unused"); }
  std::shared_ptr<IPanelController> LoadPanel(const Corvane::PanelManager::PanelTypeInfo&) override { return nullptr; }
  std::shared_ptr<IPanelController> LoadPanel(std::type_index type) override {
    loaded.push_back(type);
    return window;
  }
  void OpenPanels(std::initializer_list<std::type_index>) override {}
  void ClosePanels(std::initializer_list<std::type_index>) override {}
  bool IsLoaded(std::type_index) const override { return false; }

  std::shared_ptr<FakeWindow> window = std::make_shared<FakeWindow>();
  std::vector<std::type_index> loaded;
};

class CollectablesTest : public AddOnTest {
 protected:
  CollectablesTest() {
    // One fake serves both slots: FakeWindow implements both screen interfaces, so the loader's
    // cast succeeds for either.
    Corvane::PanelManager::ScreenSlot<Kordel::Script::Meta::IChestWindowController>::SetPanelType(typeid(FakeWindow));
    Corvane::PanelManager::ScreenSlot<Collectables::ITutorialOverlayController>::SetPanelType(typeid(FakeWindow));
    config->_value = 7;
    config->_icon = "UI/Sprites/Grenade";
  }
  ~CollectablesTest() override {
    // The slots are static and outlive the fixture, so they are emptied to keep this type from
    // reaching later tests.
    Corvane::PanelManager::ScreenSlot<Kordel::Script::Meta::IChestWindowController>::SetPanelType(std::nullopt);
    Corvane::PanelManager::ScreenSlot<Collectables::ITutorialOverlayController>::SetPanelType(std::nullopt);
  }

  // Builds a pickup ready to be collected. The services are attached by hand, under the interface
  // types that Collect looks up, and point at members of this fixture. All pickups of a test share
  // one config, so changing its value changes them all.
  template <typename T>
  T& Pickup(const char* name = "Pickup", platform::Transform* parent = nullptr) {
    auto& go = GameObject::Create(name, parent);
    auto& item = go.AddComponent<T>();
    item._collectibleItemConfig = config;
    item.template AddService<Kordel::Script::Currencies::ICurrencyProvider>(&currencies);
    item.template AddService<Corvane::PanelManager::IPanelManager>(&panels);
    return item;
  }
  struct Counts {
    int members = 0, items = 0;
  };
  // The lambdas keep a reference to counts, so it has to outlive any further event of the item.
  // Tying the subscriptions to the item means that disposing it ends the counting.
  static Counts& Count(BaseCollectibleItem& item, Counts& counts) {
    item.OnMemberCollectItem.Subscribe([&counts](IGameMember*) { ++counts.members; }).AddTo(item.CompositeDisposable);
    item.OnItemCollected.Subscribe([&counts](BaseCollectibleItem*) { ++counts.items; }).AddTo(item.CompositeDisposable);
    return counts;
  }
  // Reuses a collider the member already has, so repeated contacts in one test do not add a new
  // box each time.
  static platform::physics::Collider& ColliderOf(platform::Component& member) {
    auto& go = member.GetGameObject();
    if (auto* collider = go.GetComponent<platform::physics::Collider>()) return *collider;
    return go.AddComponent<platform::physics::BoxCollider>();
  }
  int Coins() { return currencies.GetCurrency(Kordel::Script::Currencies::CurrencyType::Coin).Amount(); }
  int Stars() { return currencies.GetCurrency(Kordel::Script::Currencies::CurrencyType::Star).Amount(); }

  std::shared_ptr<CollectibleItemConfig> config = std::make_shared<CollectibleItemConfig>();
  // Built from the account of the base fixture, which is constructed before this class's members.
  Kordel::Script::Currencies::CurrencyProvider currencies{*account};
  FakePanelManager panels;
};

// Each failing case stops at a different check: the plain bot and the untagged player at the tag,
// the tagged bot at IsPlayer, the object without a member at the null test.
TEST_F(CollectablesTest, OnlyATaggedPlayerMemberCollectsAndOnlyOnce) {
  struct Case {
    const char* name;
    bool tag, isPlayer, member, collects;
  };
  for (const Case& c : {Case{"player", true, true, true, true}, Case{"bot", false, false, true, false},
                        Case{"bot tagged Player", true, false, true, false},
                        Case{"player member on an untagged collider", false, true, true, false},
                        Case{"tagged object without a member", true, false, false, false}}) {
    SCOPED_TRACE(c.name);
    auto& item = Pickup<Collectables::CoinCollectableItem>();
    Counts counts;
    Count(item, counts);
    auto& go = GameObject::Create("Walker");
    go.SetTag(c.tag ? "Player" : "Untagged");
    if (c.member) go.AddComponent<HolderMember>().Make(c.isPlayer, nullptr, nullptr);
    // Balances carry over from case to case, so the test compares the change and not the total.
    const int before = Coins();
    auto& collider = go.AddComponent<platform::physics::BoxCollider>();
    item.OnTriggerEnter(collider);
    item.OnTriggerEnter(collider);  // a second contact in the same frame
    EXPECT_EQ(counts.members, c.collects ? 1 : 0);
    EXPECT_EQ(counts.items, c.collects ? 1 : 0);
    // Two contacts give 7 and not 14, because the collected flag set by the first one turns the
    // second away.
    EXPECT_EQ(Coins() - before, c.collects ? 7 : 0);
    EXPECT_EQ(item.IsCollected(), c.collects);
  }
}

TEST_F(CollectablesTest, CoinsAndStarsCreditTheirValueAfterTheEvents) {
  auto& member = Member();
  auto& coin = Pickup<Collectables::CoinCollectableItem>("Coin 3");
  auto& star = Pickup<Collectables::StarCollectibleItem>("Star 1");
  // Starts at -1 so that an event that never comes is not mistaken for a real balance.
  int coinsAtEvent = -1;
  coin.OnItemCollected.Subscribe([&](BaseCollectibleItem*) { coinsAtEvent = Coins(); }).AddTo(coin.CompositeDisposable);
  int changes = 0;
  auto watch = currencies.GetCurrency(Kordel::Script::Currencies::CurrencyType::Star).OnCurrencyChanged.Subscribe(
      [&](int) { ++changes; });
  const int coins = Coins(), stars = Stars();
  // Goes through the trigger, so the coin and star also have to pass the tag and player checks
  // with this member.
  coin.OnTriggerEnter(ColliderOf(member));
  star.OnTriggerEnter(ColliderOf(member));
  EXPECT_EQ(coinsAtEvent, coins) << "the placing manager hears of the coin before it is credited";
  EXPECT_EQ(Coins(), coins + 7);
  EXPECT_EQ(Stars(), stars + 7);
  // The whole value arrives as one change of 7, not as seven changes of 1.
  EXPECT_EQ(changes, 1);
}

TEST_F(CollectablesTest, ChestAndTutorialFillTheirScreensThenOpenThem) {
  auto& player = Member();
  auto& chest = Pickup<Collectables::ChestCollectableItem>();
  chest._mapChestConfig = std::make_shared<platform::ConfigAsset>();
  chest.Collect(player);
  // The 4 is the numeric value of CollectibleItem, so renumbering that enum breaks this
  // expectation.
  EXPECT_EQ(panels.window->calls,
            (std::vector<std::string>{"SetChestConfig map", "SetRewardSourceType 4", "SetIsActiveBanner on",
                                      "SetNeedInterstitial on", "Open"}));

  // The tutorial overlay is played by the same window, so the chest's calls must go first.
  panels.window->calls.clear();
  auto& note = Pickup<Collectables::TutorialCollectableItem>();
  auto text = std::make_shared<Kordel::Script::Tutorial::TutorialTextConfig>();
  text->_header = "Jump";
  note._tutorialTextConfig = text;
  Counts counts;
  Count(note, counts);
  // Calls Collect directly, which skips the player check in OnTriggerEnter and so reaches the
  // note's own check.
  note.Collect(Member(/*isPlayer=*/false, false));
  EXPECT_EQ(counts.members, 0) << "a bot leaves the note untouched";
  EXPECT_TRUE(panels.window->calls.empty());
  note.Collect(player);
  EXPECT_EQ(counts.items, 1);
  EXPECT_EQ(panels.window->calls, (std::vector<std::string>{"SetTutorialTextConfig Jump", "Open"}));
}

TEST_F(CollectablesTest, HealingAddsHealthBeforeItReports) {
  auto& member = Member();
  int healthAtReport = -1;
  // Reads the health from inside the analytics callback, the one moment that shows whether healing
  // came before the report.
  flat->onEvent = [&](std::string_view name, const auto&) {
    if (name == "getting_booster") healthAtReport = member.health;
  };
  Pickup<Collectables::HealingCollectableItem>().Collect(member);
  // The callback refers to locals of this test, so it is removed before they go out of scope.
  flat->onEvent = nullptr;
  EXPECT_EQ(member.health, 7);
  EXPECT_EQ(healthAtReport, 7);
  auto events = flat->Named("getting_booster");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].json.find("Health"), std::string::npos) << events[0].json;
}

// Covers both ends of the index range and a member without throw states. The list holds two
// throwables here, so 1 is the last valid index, while 2 equals the count and is refused.
TEST_F(CollectablesTest, ThrowPickupArmsOnlyAValidThrowable) {
  struct Case {
    const char* name;
    bool withThrow;
    int index;
    bool arms;
  };
  for (const Case& c : {Case{"valid", true, 1, true}, Case{"no throw states", false, 0, false},
                        Case{"index past the list", true, 2, false}, Case{"negative index", true, -1, false}}) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so an error logged by an earlier one cannot satisfy this one.
    log.Clear();
    auto& member = Member(true, true, c.withThrow);
    auto& item = Pickup<Collectables::ThrowCollectableItem>();
    item._granadeId = c.index;
    Counts counts;
    Count(item, counts);
    item.Collect(member);
    // One event of each kind is expected in every case, because the throw pickup raises them
    // before it looks at the index.
    EXPECT_EQ(counts.members, 1);
    EXPECT_EQ(counts.items, 1);
    auto* ability = member.holder->CurrentAbility();
    EXPECT_EQ(ability != nullptr, c.arms);
    if (c.arms) {
      EXPECT_EQ(ability->Name(), "Smoke");
      EXPECT_EQ(ThrowOf(member).icon, "UI/Sprites/Grenade");
      // Setting the ability selects the throwable first and enables the throw second; the icon is
      // kept apart from these calls.
      EXPECT_EQ(ThrowOf(member).calls, (std::vector<std::string>{"SetThrow 1", "EnableThrow"}));
    } else if (c.withThrow) {
      EXPECT_TRUE(ThrowOf(member).calls.empty());
      EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "out of range"));
    }
  }
  // A negative index is reported as soon as the pickup wakes.
  log.Clear();
  auto& go = GameObject::Create("Bad Grenade");
  // Switched off first so that Awake waits until the index is set. On an active object it would
  // run while the index is still 0 and report nothing.
  go.SetActive(false);
  go.AddComponent<Collectables::ThrowCollectableItem>()._granadeId = -3;
  go.SetActive(true);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "throwable index -3"));
}

TEST_F(CollectablesTest, DisposePlaysTheCollectParticleBeforeTheObjectGoes) {
  auto& member = Member();
  auto& plain = Pickup<Collectables::CoinCollectableItem>("Plain");
  // A weak view of the object: it turns false once the object is destroyed, which is what the test
  // watches.
  platform::Ref<GameObject> plainObject(&plain.GetGameObject());
  plain.Collect(member);
  plain.Dispose();
  // Destruction is not complete when Dispose returns, so the scene has to run on briefly before
  // the check.
  Seconds(0.1);
  EXPECT_FALSE(plainObject);

  auto& coin = Pickup<Collectables::CoinCollectableItem>("Sparkly");
  auto& idle = GameObject::Create("Idle", &coin.GetTransform()).AddComponent<platform::render::ParticleSystem>();
  auto& burst = GameObject::Create("Burst", &coin.GetTransform()).AddComponent<platform::render::ParticleSystem>();
  // Switched off so the later check proves that Dispose switches it on.
  burst.GetGameObject().SetActive(false);
  burst.main.duration = 1.5f;
  coin._idleParticle.Reset(&idle);
  coin._collectParticle.Reset(&burst);
  platform::Ref<GameObject> coinObject(&coin.GetGameObject());
  // The trigger is needed here: a direct Collect leaves the collected flag unset, and Dispose
  // would then skip the effect.
  coin.OnTriggerEnter(ColliderOf(member));
  coin.Dispose();
  EXPECT_FALSE(idle.GetGameObject().ActiveSelf());
  EXPECT_TRUE(burst.GetGameObject().ActiveSelf());
  EXPECT_TRUE(burst.IsPlaying());
  // The effect lasts 1.5 seconds, so the object is still there after 1.3 and gone after 1.3 + 0.4
  // = 1.7.
  Seconds(1.3);
  EXPECT_TRUE(coinObject);
  Seconds(0.4);
  EXPECT_FALSE(coinObject);

  // Never collected: gone at once, particle or not.
  auto& untouched = Pickup<Collectables::CoinCollectableItem>("Untouched");
  // The particle is set on purpose: the missing collected flag alone must send Dispose down the
  // immediate path.
  untouched._collectParticle.Reset(&GameObject::Create("Burst", &untouched.GetTransform()).AddComponent<platform::render::ParticleSystem>());
  platform::Ref<GameObject> untouchedObject(&untouched.GetGameObject());
  untouched.Dispose();
  Seconds(0.1);
  EXPECT_FALSE(untouchedObject);
}

// Sets up a spawner with two points, a coin and a star template and a placeholder. Tests read each
// point through On, which gives live pickups first and placeholders second: (1, 0) is a filled
// point, (0, 1) one waiting for its refill.
class TimedSpawnerTest : public CollectablesTest {
 protected:
  TimedSpawnerTest() {
    auto& templates = GameObject::Create("Templates");
    // The templates sit under an inactive parent, so they do not act as live pickups in the scene.
    templates.SetActive(false);
    coinTemplate = &Pickup<Collectables::CoinCollectableItem>("Coin", &templates.GetTransform());
    starTemplate = &Pickup<Collectables::StarCollectibleItem>("Star", &templates.GetTransform());
    // Carries no BaseCollectibleItem, which is how On tells a placeholder from a pickup.
    auto& empty = GameObject::Create("Empty", &templates.GetTransform());
    auto& go = GameObject::Create("Spawner");
    spawner = &go.AddComponent<Collectables::CollectibleItemSpawnerOnTime>();
    spawner->_collectibleItems = {platform::Ref<BaseCollectibleItem>(coinTemplate),
                                  platform::Ref<BaseCollectibleItem>(starTemplate)};
    spawner->_emptyItem.Reset(&empty);
    for (const char* name : {"Point 1", "Point 2"})
      points.push_back(&GameObject::Create(name, &go.GetTransform()).GetTransform());
    spawner->SetPoints({platform::Ref<platform::Transform>(points[0]), platform::Ref<platform::Transform>(points[1])});
    collectors = spawner->OnCollectItem.Subscribe([this](IGameMember*) { ++collected; });
  }

  // Live pickups and placeholders under a point.
  std::pair<int, int> On(int point) const {
    int items = 0, placeholders = 0;
    for (auto* child : points[static_cast<std::size_t>(point)]->Children()) {
      // An object marked for destruction may still hang under its point, so it is left out.
      if (child->GetGameObject().IsPendingDestroy()) continue;
      if (auto* item = child->GetGameObject().GetComponent<BaseCollectibleItem>()) {
        // A collected item that is still playing its effect counts neither as live nor as a
        // placeholder.
        items += item->IsCollected() ? 0 : 1;
      } else {
        ++placeholders;
      }
    }
    return {items, placeholders};
  }
  BaseCollectibleItem& LiveOn(int point) const {
    for (auto* child : points[static_cast<std::size_t>(point)]->Children())
      if (auto* item = child->GetGameObject().GetComponent<BaseCollectibleItem>())
        if (!item->IsCollected() && !child->GetGameObject().IsPendingDestroy()) return *item;
    // Throws rather than returning null, so a test that expects a pickup stops here with a clear
    // reason.
    throw std::logic_error("no live pickup");
  }
  void Take(int point, HolderMember& member) {
    auto& item = LiveOn(point);
    // Coins and stars credit currency when taken, so the spawned item needs the provider before
    // the contact.
    item.AddService<Kordel::Script::Currencies::ICurrencyProvider>(&currencies);
    item.OnTriggerEnter(ColliderOf(member));
  }

  BaseCollectibleItem* coinTemplate = nullptr;
  BaseCollectibleItem* starTemplate = nullptr;
  Collectables::CollectibleItemSpawnerOnTime* spawner = nullptr;
  std::vector<platform::Transform*> points;
  platform::reactive::Disposable collectors;
  int collected = 0;
};

// Follows one point through pickup, pause and refill, while the other point stays filled as a
// control. The second pickup at the end shows that a refilled item is connected to OnCollectItem
// as well.
TEST_F(TimedSpawnerTest, ATakenPointShowsThePlaceholderForItsGameTimeThenRefills) {
  spawner->SpawnOnAllPoints();
  Seconds(0.1);
  EXPECT_EQ(On(0), std::make_pair(1, 0));
  EXPECT_EQ(On(1), std::make_pair(1, 0));

  // Bots pass through.
  auto& bot = Member(false, false);
  LiveOn(0).OnTriggerEnter(ColliderOf(bot));
  EXPECT_EQ(collected, 0);

  auto& player = Member();
  Take(0, player);
  EXPECT_EQ(collected, 1);
  Seconds(0.1);
  EXPECT_EQ(On(0), std::make_pair(0, 1));
  EXPECT_EQ(On(1), std::make_pair(1, 0));
  platform::Time::SetTimeScale(0);
  // At time scale 0 these 20 seconds add no game time, although they are longer than the whole
  // wait.
  Seconds(20);
  EXPECT_EQ(On(0), std::make_pair(0, 1)) << "paused game time holds the refill";
  platform::Time::SetTimeScale(1);
  // Game time since the pickup is now 0.1 + 9.6 = 9.7 seconds, just short of the refill.
  Seconds(9.6);
  EXPECT_EQ(On(0), std::make_pair(0, 1));
  // Brings it to 10.3 seconds, so the refill has to fall between 9.7 and 10.3.
  Seconds(0.6);
  EXPECT_EQ(On(0), std::make_pair(1, 0));
  EXPECT_EQ(spawner->PendingRefillCount(), 0u);

  // The new pickup reports through the spawner like the first.
  Take(0, player);
  EXPECT_EQ(collected, 2);
}

TEST_F(TimedSpawnerTest, ClearingLeavesNoPickupNoPlaceholderAndNoRefill) {
  spawner->SpawnOnAllPoints();
  auto& player = Member();
  Take(0, player);
  // Well inside the wait, so clearing meets one placeholder, one live pickup and one pending
  // refill at once.
  Seconds(3);
  ASSERT_EQ(spawner->PendingRefillCount(), 1u);
  spawner->ClearItems();
  Seconds(0.1);
  EXPECT_EQ(On(0), std::make_pair(0, 0));
  EXPECT_EQ(On(1), std::make_pair(0, 0));
  EXPECT_EQ(spawner->PendingRefillCount(), 0u);
  EXPECT_TRUE(spawner->IsEmpty());
  // Runs far beyond the time at which the cancelled refill would have come, to show that it stays
  // cancelled.
  Seconds(15);
  EXPECT_EQ(On(0), std::make_pair(0, 0));
  EXPECT_EQ(On(1), std::make_pair(0, 0));

  // Filling again after a clear works as new.
  spawner->SpawnOnAllPoints();
  Take(1, player);
  // Longer than one wait, so the point taken after the clear must have been refilled.
  Seconds(10.2);
  EXPECT_EQ(On(1), std::make_pair(1, 0));
}

}  // namespace
}  // namespace characters::testing
