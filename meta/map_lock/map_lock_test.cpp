// The map locks: conditions, chain rules, the service, and the walk-in portal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/contracts/advertisement.h"
#include "foundation/contracts/contract_types.h"
#include "foundation/runtime/timer/timer_service.h"
#include "meta/map_lock/lock_conditions.h"
#include "meta/map_lock/map_lock_service.h"
#include "meta/map_lock/map_lock_system_installer.h"
#include "meta/map_lock/map_transition_trigger.h"
#include "meta/meta_types.h"
#include "platform/content/asset_database.h"
#include "platform/content/content.h"
#include "platform/di/container_builder.h"
#include "platform/di/lifetime_scope.h"
#include "meta/testing/meta_test_fixture.h"
#include "platform/core/clock.h"
#include "platform/physics/collider.h"

namespace Kordel::Script::Meta {
namespace {

namespace rx = platform::reactive;
using Advertisement::AdsEnum;
using platform::DateTime;
using platform::TimeSpan;
using Role = LockConditionRole;

// A rewarded format that keeps every reward subscriber across attempts, so only the lock's own
// handling can keep a dismissed ad from opening a map.
class FakeRewardedPresenter final : public Advertisement::IAdsPresenter {
 public:
  explicit FakeRewardedPresenter(std::vector<std::string>& calls) : calls_(calls) {}
  // Records the placement and raises no event; a test plays the ad's outcome itself through
  // Reward, Close or Fail.
  void ShowAds(const std::string& description, bool) override {
    placement_ = description;
    calls_.push_back("show " + description);
  }
  void HideAds() override {}
  bool IsAdsReady() const override { return ready; }
  void SetAdsStatus(Data::AdsStatus) override {}
  AdsEnum AdType() const override { return AdsEnum::Rewarded; }
  const std::optional<std::string>& Placement() const override { return placement_; }
  rx::ReactiveCommand<std::string>& OnAdsOpen() override { return open_; }
  rx::ReactiveCommand<std::string>& OnAdsClosed() override { return closed_; }
  rx::ReactiveCommand<>& OnAdsLoadFail() override { return fail_; }
  rx::ReactiveCommand<>& OnAdsLoad() override { return load_; }
  rx::ReactiveCommand<>& OnRewardedAdReceivedRewardCommand() override { return reward_; }

  // An ad watched to the end for another placement, then closed.
  void Watch(const std::string& placement) {
    ShowAds(placement, false);
    reward_.Execute();
    closed_.Execute(placement);
  }
  void Reward() { reward_.Execute(); }
  void Close() { closed_.Execute(placement_.value_or("")); }
  void Fail() { fail_.Execute(); }

  // Set to false to play a format with no ad loaded; a tap must then show nothing.
  bool ready = true;

 private:
  std::vector<std::string>& calls_;
  std::optional<std::string> placement_;
  rx::ReactiveCommand<std::string> open_, closed_;
  rx::ReactiveCommand<> fail_, load_, reward_;
};

// Shares the call list with its presenter, so a test can check the order of shown ads, interval
// restarts and unlocks in one place. GetPresenter is not overridden, so the interface's own
// version answers the lock.
class FakeAdsManager final : public Advertisement::IAdvertisementManager {
 public:
  // presenter is built from the parameter, since calls_ is declared after it and is not yet bound
  // at that point.
  explicit FakeAdsManager(std::vector<std::string>& calls) : presenter(calls), calls_(calls) {}
  platform::reactive::Event<>& OnSdkInitialized() override { return initialized_; }
  bool Initialized() const override { return true; }
  void Initialize() override {}
  void RestartInterstitialInterval() override { calls_.push_back("restart interval"); }
  void ShowDebugger() override {}
  std::vector<Advertisement::IAdsPresenter*> Presenters() const override {
    return {const_cast<FakeRewardedPresenter*>(&presenter)};
  }
  void DisposeBannerPresenter() override {}

  FakeRewardedPresenter presenter;

 private:
  std::vector<std::string>& calls_;
  platform::reactive::Event<> initialized_;
};

// Records the loaded scene names, with a suffix when a transition was asked for.
class FakeSceneManager final : public KV::SomeProject::Infrastructure::SceneManager::ISceneManager {
 public:
  std::vector<std::string> loads;
  void LoadScene(const std::string& sceneName, bool withTransition) override {
    loads.push_back(sceneName + (withTransition ? " with transition" : ""));
  }
  rx::Observable<rx::Unit> ObserveSceneLoad(const std::string&, bool) override { return {}; }
};

// Runs the real visitor, factory, service and persistent timers over a saved account, with a fake
// clock and fake ads. Restart may be called in the middle of a test to play a new process; the
// state that survives it is the state that was saved.
class MapLockTest : public testing::MetaTest {
 protected:
  static constexpr const char* kId = "3";  // Tsunami's number
  static constexpr const char* kName = "Tsunami";

  MapLockTest() { Restart(); }
  ~MapLockTest() override { Shutdown(); }

  // Takes the objects down from user to used: the service's handlers refer to the timers, the
  // service to the factory, and the factory to the visitor.
  void Shutdown() {
    service.reset();
    factory.reset();
    visitor.reset();
    timers.reset();
  }
  // A new process: the account read back from its file and the timers restored from it.
  void Restart() {
    Shutdown();
    LoadAccount();
    // Subscribed before maps are registered, because a handler whose timer has run out unlocks the
    // map while it is being made.
    account->OnMapUnlocked.Subscribe([this](const std::string& name) { calls.push_back("unlock " + name); });
    // Made anew over the loaded account, so a countdown goes on after a restart just when the
    // account had saved it.
    timers = std::make_shared<Services::Timer::TimerServicePersistentDecorator>(
        std::make_shared<Services::Timer::TimerService>(), *account);
    visitor = std::make_unique<LockHandlerFactoryVisitor>(*timers, *account, ads);
    factory = std::make_unique<LockChainFactory>(*visitor, *account);
    service = std::make_unique<MapLockService>(*factory, *account);
  }
  // A first start, with nothing saved.
  void FreshStart() {
    Shutdown();
    NewAccount();
    Restart();
    // Drops what earlier cases recorded, so a case compares against its own calls.
    calls.clear();
  }
  // What the saved file says, read by a second account.
  bool SavedUnlocked() {
    Data::AccountDataController saved;
    saved.Load();
    return saved.GetAscendoLocationData(kName).IsUnlocked;
  }
  // The wall clock and the frames move together, as on a device.
  void Run(double seconds, double dt = 0.25) {
    // The small margin keeps rounding from adding a step: ten steps of 0.1 add up to slightly less
    // than 1, and without the margin Run(1, 0.1) would take an eleventh.
    for (double t = 0; t < seconds - 1e-9; t += dt) {
      clock->AdvanceSeconds(dt);
      engine->Tick(dt);
    }
  }

  static std::shared_ptr<TimerLockCondition> Timer(float seconds) {
    auto condition = std::make_shared<TimerLockCondition>();
    condition->TimerDurationSeconds = seconds;
    return condition;
  }
  static std::shared_ptr<MapLockChain> Chain(std::shared_ptr<LockAggregation> rule,
                                             std::vector<std::pair<std::shared_ptr<LockCondition>, Role>> entries) {
    auto chain = std::make_shared<MapLockChain>();
    for (auto& [condition, role] : entries) chain->Entries.push_back({platform::AssetRef<LockCondition>(condition), role});
    chain->Aggregation = platform::AssetRef<LockAggregation>(std::move(rule));
    return chain;
  }
  // Timer (display) then ad (action): the demo maps' shape.
  static std::shared_ptr<MapLockChain> TimerAndAd(std::shared_ptr<LockAggregation> rule, float seconds = 3600) {
    return Chain(std::move(rule), {{Timer(seconds), Role::Display}, {std::make_shared<RewardAdsLockCondition>(), Role::Both}});
  }
  void Register(std::shared_ptr<MapLockChain> chain) {
    // Held by the fixture, since the service and the portal are given plain pointers to it.
    map = std::make_shared<MapViewDataConfig>();
    map->_mapId = Core::Ascendo::Config::MapId::Tsunami;
    map->_mapName = kName;
    map->_sceneName = "TsunamiScene";
    map->SetLockChain(platform::AssetRef<MapLockChain>(std::move(chain)));
    service->Register({map.get()});
  }
  std::vector<bool> LockStates() {
    std::vector<bool> seen;
    // Disposed at once, so the result holds just the values published during the subscription.
    service->ObserveLockState(kId).Subscribe([&](bool locked) { seen.push_back(locked); }).Dispose();
    return seen;
  }
  std::string StatusText() {
    // The text (none) means the stream published nothing; null means it published an info pointer
    // that is null.
    std::string text = "(none)";
    service->ObserveDisplayInfo(kId)
        .Subscribe([&](const LockDisplayInfoPtr& info) { text = info ? info->StatusText() : "null"; })
        .Dispose();
    return text;
  }

  platform::ScopedFakeClock clock{DateTime(2026, 3, 1, 12, 0, 0, platform::DateTimeKind::Utc)};
  // Must be declared before ads, which keeps a reference to it.
  std::vector<std::string> calls;
  FakeAdsManager ads{calls};
  std::shared_ptr<Services::Timer::ITimerService> timers;
  std::unique_ptr<LockHandlerFactoryVisitor> visitor;
  std::unique_ptr<LockChainFactory> factory;
  std::unique_ptr<MapLockService> service;
  std::shared_ptr<MapViewDataConfig> map;
};

// An id without a handler and a map with an unlocked record both answer as open. The second must
// get there without building its chain, which would have saved a timer.
TEST_F(MapLockTest, UnknownIdsAndUnlockedRecordsAnswerUnlockedWithoutStartingATimer) {
  EXPECT_FALSE(service->IsLocked(kId));
  EXPECT_EQ(LockStates(), std::vector<bool>{false});
  EXPECT_EQ(StatusText(), "null");
  service->PerformAction(kId);
  EXPECT_TRUE(calls.empty());

  account->GetAscendoLocationData(kName).IsUnlocked = true;
  Register(TimerAndAd(std::make_shared<AllLockedAggregation>()));
  EXPECT_NE(dynamic_cast<AlwaysUnlockedHandler*>(service->Handler(kId)), nullptr);
  EXPECT_FALSE(service->IsLocked(kId));
  EXPECT_TRUE(account->PersistentTimers().empty());
  EXPECT_EQ(StatusText(), "null");
}

// Either condition alone must open the map under both rules, since each one writes the record. The
// any rule with an ad shows why the record is needed: the timer still runs, the snapshot is {true,
// false}, and the rule by itself would keep the map locked.
TEST_F(MapLockTest, EachRuleOpensTheMapForTheRunSavesItAndGivesAnOpenHandlerNextStart) {
  struct Case {
    const char* name;
    bool anyRule;
    bool byAd;  // else the timer runs out
  };
  const Case cases[] = {
      {"any, ad", true, true},
      {"any, timer", true, false},
      {"all, ad", false, true},
      {"all, timer", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStart();
    std::shared_ptr<LockAggregation> rule;
    if (c.anyRule) rule = std::make_shared<AnyLockedAggregation>();
    else rule = std::make_shared<AllLockedAggregation>();
    Register(TimerAndAd(rule, 10));
    std::vector<bool> states;
    auto sub = service->ObserveLockState(kId).Subscribe([&](bool locked) { states.push_back(locked); });
    EXPECT_TRUE(service->IsLocked(kId));
    if (c.byAd) {
      service->PerformAction(kId);
      ads.presenter.Reward();
      ads.presenter.Close();
    } else {
      // One second more than the 10-second timer needs.
      Run(11);
    }
    EXPECT_FALSE(service->IsLocked(kId));
    // Checks the two ends and not the whole list, because the combined stream may repeat a value
    // in between.
    ASSERT_FALSE(states.empty());
    EXPECT_TRUE(states.front());
    EXPECT_FALSE(states.back());
    EXPECT_EQ(StatusText(), "null");
    EXPECT_TRUE(SavedUnlocked());
    sub.Dispose();
    // After a restart the saved record must be enough: the same chain now gives the handler that
    // has no conditions.
    Restart();
    Register(TimerAndAd(rule, 10));
    EXPECT_NE(dynamic_cast<AlwaysUnlockedHandler*>(service->Handler(kId)), nullptr);
  }
}

// Follows one 3600-second timer through play, a restart and a time with the game closed.
TEST_F(MapLockTest, ATimerRunsOnAcrossRestartsAndOpensTheMapWhileTheGameIsClosed) {
  Register(TimerAndAd(std::make_shared<AnyLockedAggregation>()));
  EXPECT_EQ(StatusText(), "01:00:00");
  std::vector<std::string> texts;
  auto sub = service->ObserveDisplayInfo(kId).Subscribe([&](const LockDisplayInfoPtr& info) {
    texts.push_back(info ? info->StatusText() : "null");
  });
  Run(1);
  // Four quarter-second frames give one new text, so the display is updated by the second and not
  // by the frame.
  EXPECT_EQ(texts, (std::vector<std::string>{"01:00:00", "59:59"}));
  sub.Dispose();

  // Together with the second above, 1000 of 3600 s have passed; the 2600 s left read 43:20.
  Run(999);
  Restart();
  Register(TimerAndAd(std::make_shared<AnyLockedAggregation>()));
  EXPECT_EQ(StatusText(), "43:20");  // not restarted by the second registration
  ASSERT_EQ(account->PersistentTimers().size(), 1u);
  EXPECT_EQ(account->PersistentTimers()[0].Id, "map_lock_3");

  Shutdown();
  clock->AdvanceSeconds(3000);  // closed for longer than what was left
  Restart();
  // Restoring an ended timer unlocks nothing by itself. The unlock comes when the map is
  // registered and the handler's watch sees that the timer has ended.
  EXPECT_TRUE(calls.empty());
  Register(TimerAndAd(std::make_shared<AnyLockedAggregation>()));
  EXPECT_EQ(calls, std::vector<std::string>{"unlock Tsunami"});
  EXPECT_FALSE(service->IsLocked(kId));
  EXPECT_TRUE(SavedUnlocked());
}

TEST_F(MapLockTest, ATimerSavedUnderTheBareMapNumberMovesToItsPrefixedId) {
  // 600 of the 3600 s are used up, so the moved timer must show the remaining 3000 s as 50:00 and
  // not start again at an hour.
  const DateTime start = clock->UtcNow() - TimeSpan::FromSeconds(600);
  account->PersistentTimers().push_back({"3", start, TimeSpan::FromSeconds(3600)});
  // An unrelated saved timer, which shows that the move takes the entry with the bare map number
  // and leaves others alone.
  account->PersistentTimers().push_back({"other", start, TimeSpan::FromSeconds(5)});
  account->Save();
  Restart();
  Register(TimerAndAd(std::make_shared<AllLockedAggregation>()));
  EXPECT_EQ(StatusText(), "50:00");
  Data::AccountDataController saved;
  saved.Load();
  std::vector<std::string> ids;
  for (const auto& timer : saved.PersistentTimers()) ids.push_back(timer.Id);
  // The bare entry is removed and the moved one added at the end, so other now comes first.
  EXPECT_EQ(ids, (std::vector<std::string>{"other", "map_lock_3"}));
  EXPECT_FALSE(timers->IsTimerActive("3"));
}

// The roles decide which entry shows its text and which one acts, with chain order settling ties.
// When both have the Action role, the timer takes the tap because it comes first and is still
// locked, so it writes its log line and no ad is shown.
TEST_F(MapLockTest, RolesChooseTheStatusTextAndTheTapAction) {
  struct Case {
    const char* name;
    Role timerRole, adRole;
    bool adReady;
    const char* text;
    std::vector<std::string> tapCalls;
    bool timerActionLogged;
  };
  const Case cases[] = {
      {"timer shows, ad acts", Role::Display, Role::Action, true, "01:00:00", {"show unlock_map_Tsunami"}, false},
      {"ad shows and acts", Role::None, Role::Both, true, "Unlock with ad", {"show unlock_map_Tsunami"}, false},
      {"nothing shows", Role::Action, Role::Action, true, "null", {}, true},
      {"nothing acts", Role::Display, Role::None, true, "01:00:00", {}, false},
      {"no ad ready", Role::None, Role::Both, false, "Unlock with ad", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshStart();
    // A timer line logged by an earlier case would otherwise still match below.
    log.Clear();
    ads.presenter.ready = c.adReady;
    Register(Chain(std::make_shared<AnyLockedAggregation>(),
                   {{Timer(3600), c.timerRole}, {std::make_shared<RewardAdsLockCondition>(), c.adRole}}));
    EXPECT_EQ(StatusText(), c.text);
    service->PerformAction(kId);
    EXPECT_EQ(calls, c.tapCalls);
    EXPECT_EQ(log.Contains("Performing action for timer lock: 3"), c.timerActionLogged);
    // A tap by itself opens nothing; it takes the ad's reward or the end of the timer.
    EXPECT_TRUE(service->IsLocked(kId));
  }
  ads.presenter.ready = true;
}

// Plays a dismissed ad, a failed one and a reward for another placement, then a double tap. The
// fake keeps its reward subscribers, so a wait left over from an earlier attempt would open the
// map on the next reward.
TEST_F(MapLockTest, TheAdRewardRestartsTheIntervalBeforeTheUnlockAndOnlyItsOwnAttemptCounts) {
  Register(Chain(std::make_shared<AllLockedAggregation>(), {{std::make_shared<RewardAdsLockCondition>(), Role::Both}}));
  // Dismissed, failed, then tapped twice: none of these may leave a wait behind.
  service->PerformAction(kId);
  ads.presenter.Close();
  service->PerformAction(kId);
  ads.presenter.Fail();
  ads.presenter.Watch("booster");
  EXPECT_TRUE(service->IsLocked(kId));
  service->PerformAction(kId);
  service->PerformAction(kId);
  calls.clear();
  ads.presenter.Reward();
  ads.presenter.Close();
  // A second wait from the double tap would show up as a second interval restart. The unlock entry
  // could not reveal it, since an unlocked record is not unlocked again.
  EXPECT_EQ(calls, (std::vector<std::string>{"restart interval", "unlock Tsunami"}));
  EXPECT_FALSE(service->IsLocked(kId));
  EXPECT_TRUE(SavedUnlocked());
}

TEST_F(MapLockTest, UnregisterEndsTheTimerWatchSoAReRegisteredMapOpensOnce) {
  Register(TimerAndAd(std::make_shared<AllLockedAggregation>(), 5));
  service->Unregister(kId);
  // Without a handler the id counts as unlocked, although the account record checked below is
  // still locked.
  EXPECT_FALSE(service->IsLocked(kId));
  // The 5-second timer ends during this stretch, but the watch that would have written the record
  // is gone.
  Run(6);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(account->GetAscendoLocationData(kName).IsUnlocked);
  Register(TimerAndAd(std::make_shared<AllLockedAggregation>(), 5));  // the ended timer is kept
  // The kept timer had already ended, so registering the map unlocked it at once.
  EXPECT_EQ(calls, std::vector<std::string>{"unlock Tsunami"});
  // The record is unlocked by now, so this registration gets a handler without a watch and the
  // number of unlocks stays at one.
  Register(TimerAndAd(std::make_shared<AllLockedAggregation>(), 5));
  Run(2);
  EXPECT_EQ(calls.size(), 1u);
}

// Takes the map list from the content folder through the installer, the container and the service.
// It therefore depends on the content as well as the code: changing a lock's duration or kind
// there means changing the expected texts here.
TEST_F(MapLockTest, TheInstallerRegistersTheShippedMapsThatCarryALockChain) {
  RegisterMetaContractTypes();
  RegisterMetaTypes();
  platform::Content::SetRoot(std::filesystem::path(ASCENDO_SOURCE_DIR) / "content");
  auto list = platform::Resources::Load<MapViewList>("Configs/Maps/MapViewList");
  ASSERT_TRUE(list) << ::testing::PrintToString(log.Lines());
  auto* installer = &platform::GameObject::Create("Installers").AddComponent<Installers::MapLockSystemInstaller>();
  installer->_mapViewList = platform::AssetRef<MapViewList>(list);
  platform::di::ContainerBuilder builder;
  builder.RegisterInstance(account).AsSelf();
  builder.RegisterInstance(timers).As<Services::Timer::ITimerService>();
  builder.RegisterInstance(ads).As<Advertisement::IAdvertisementManager>();
  installer->InstallBindings(builder);
  auto scope = builder.Build();
  // This frame runs the installer's Start. It has to come after Build, whose callback gives the
  // installer its service.
  engine->Tick(0.02);
  auto& locks = scope->Resolve<IMapLockService>();
  // One map behind a half-hour timer, one behind a rewarded ad.
  const std::vector<std::pair<std::string, std::string>> expected = {{"3", "30:00"}, {"5", "Unlock with ad"}};
  for (const auto& [id, text] : expected) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(locks.IsLocked(id));
    std::string seen;
    locks.ObserveDisplayInfo(id).Subscribe([&](const LockDisplayInfoPtr& info) { seen = info ? info->StatusText() : "null"; }).Dispose();
    EXPECT_EQ(seen, text);
  }
  locks.PerformAction("5");
  EXPECT_EQ(calls, std::vector<std::string>{"show unlock_map_Lava"});
  // An entry without a condition or a chain without an aggregation would have been logged as an
  // error.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
  // Puts the content root back for tests that run later in the same process.
  platform::Content::ResetRoot();
}

// Adds a portal and a player to the lock fixture. The tests call the trigger's enter and exit
// methods directly, so they need no physics step.
class MapTransitionTriggerTest : public MapLockTest {
 protected:
  MapTransitionTriggerTest() {
    player.SetTag("Player");
    playerCollider = &player.AddComponent<platform::physics::SphereCollider>();
    trigger = &platform::GameObject::Create("Portal").AddComponent<MapTransitionTrigger>();
    // Passes the dependencies by hand, since no container is built here.
    trigger->Construct(*service, scenes);
  }
  platform::GameObject& player = platform::GameObject::Create("Player");
  platform::physics::Collider* playerCollider = nullptr;
  MapTransitionTrigger* trigger = nullptr;
  FakeSceneManager scenes;
};

// The player stays inside while the ad runs, so the load has to come from the change of the lock
// state and not from a second entry.
TEST_F(MapTransitionTriggerTest, ALockedPortalActsThenLoadsOnceWhenItOpensWithThePlayerInside) {
  Register(Chain(std::make_shared<AllLockedAggregation>(), {{std::make_shared<RewardAdsLockCondition>(), Role::Both}}));
  trigger->Initialize(map.get());
  trigger->OnTriggerEnter(*playerCollider);
  EXPECT_TRUE(log.Contains("Player 3 entered and is locked"));
  EXPECT_EQ(calls, std::vector<std::string>{"show unlock_map_Tsunami"});
  EXPECT_TRUE(scenes.loads.empty());
  ads.presenter.Reward();
  ads.presenter.Close();
  EXPECT_TRUE(log.Contains("Player 3 entered"));
  EXPECT_EQ(scenes.loads, std::vector<std::string>{"TsunamiScene with transition"});
  // Walking out and in again must not load the scene a second time.
  trigger->OnTriggerExit(*playerCollider);
  trigger->OnTriggerEnter(*playerCollider);
  EXPECT_EQ(scenes.loads.size(), 1u);
}

TEST_F(MapTransitionTriggerTest, AnOpenPortalLoadsOnceAndAPortalWithoutAMapStaysInert) {
  // Without a map, an entry must neither load a scene nor fail.
  trigger->Initialize(nullptr);
  trigger->OnTriggerEnter(*playerCollider);
  EXPECT_TRUE(scenes.loads.empty());

  auto open = std::make_shared<MapViewDataConfig>();
  open->_mapId = Core::Ascendo::Config::MapId::Lava;
  open->_sceneName = "LavaScene";
  // The player leaves before the portal gets its map, so the load below follows from a new entry.
  trigger->OnTriggerExit(*playerCollider);
  trigger->Initialize(open.get());  // never registered: unlocked
  trigger->OnTriggerEnter(*playerCollider);
  trigger->OnTriggerExit(*playerCollider);
  trigger->OnTriggerEnter(*playerCollider);
  EXPECT_TRUE(log.Contains("Player 5 entered and is not locked"));
  EXPECT_EQ(scenes.loads, std::vector<std::string>{"LavaScene with transition"});
}

}  // namespace
}  // namespace Kordel::Script::Meta
