// The in-game screens from their shipped templates, driven by a climb session and the UI driver.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "climb/session/ascendo_manager.h"
#include "climb/testing/climb_session_fixture.h"
#include "foundation/panels/on_click_particle.h"
#include "foundation/panels/game_logo.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/panels/panel_manager_installer.h"
#include "foundation/runtime/input_blocker_service.h"
#include "foundation/runtime/pause_service.h"
#include "meta/skin_view/character_skin_viewers.h"
#include "meta/skins/character_skin_manager.h"
#include "platform/content/content.h"
#include "platform/di/container_builder.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/time.h"
#include "platform/reactive/subject.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_driver.h"
#include "services/rate_us/rate_us_controller.h"
#include "ui/hud/game_window_ascendo.h"
#include "ui/hud/pause_overlay.h"
#include "ui/menu_popups/menu_popups.h"
#include "ui/results/complete_session_window.h"
#include "ui/results/stage_and_quest_overlays.h"
#include "ui/ui_types.h"
#include "ui/views/currency_view.h"
#include "ui/views/result_views.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::UI {
namespace {

namespace A = Core::Ascendo;
namespace SM = KV::SomeProject::Infrastructure::SceneManager;
using Data::ProgressCollectableItemType;
using platform::reactive::Unit;

// The sound settings double. EnableSound logs its argument and leaves `enabled` alone, so a test
// can tell a state that was read from one that was written back.
class RecordingSound final : public Core::Sounds::ISoundManager {
 public:
  bool enabled = true;
  // The arguments of EnableSound in call order; a popup that wrote back the state it had just read
  // would leave an extra entry here.
  std::vector<bool> writes;
  platform::reactive::Event<Core::Sounds::SoundType>& OnSoundComplete() override { return complete; }
  Core::Sounds::SoundType CurrentSoundType() const override { return Core::Sounds::SoundType::None; }
  bool IsSoundEnabled() const override { return enabled; }
  void EnableSound(bool enable) override { writes.push_back(enable); }
  void SetLoopSound(bool) override {}
  void SetSound(Core::Sounds::SoundType) override {}
  void PlaySound() override {}
  void PauseSound() override {}
  void StopSound() override {}
  platform::reactive::Event<Core::Sounds::SoundType> complete;
};

// Plays both the scene manager and the load notifier, so one object is passed for both roles. It
// loads nothing: requests are written down, and a test moves a scene switch along by emitting on
// `began` and `completed` itself.
class RecordingScenes final : public SM::ISceneManager, public SM::ISceneLoadNotifier {
 public:
  std::vector<std::string> loads;
  // `none` backs the notices these tests have no use for. Nothing emits on it, so a subscriber to
  // a transition notice or to ObserveSceneLoad is never called.
  platform::reactive::Subject<Unit> began, completed, none;
  void LoadScene(const std::string& name, bool withTransition) override {
    // The flag is folded into the text, so one comparison of `loads` checks the scene's name, its
    // transition and the number of requests.
    loads.push_back(name + (withTransition ? " with transition" : ""));
  }
  platform::reactive::Observable<Unit> ObserveSceneLoad(const std::string&, bool) override { return none.AsObservable(); }
  platform::reactive::Observable<Unit> TransitionBegan() const override { return none.AsObservable(); }
  platform::reactive::Observable<Unit> ContentLoadBegan() const override { return began.AsObservable(); }
  platform::reactive::Observable<Unit> ContentLoadCompleted() const override { return completed.AsObservable(); }
  platform::reactive::Observable<Unit> TransitionCompleted() const override { return none.AsObservable(); }
};

// A quest system with nothing to hand out: no reward is ever pending, and no test here emits
// `closed`.
class FakeQuests final : public Core::QuestRequirements::IQuestSystem {
 public:
  platform::reactive::Subject<Unit> closed;
  bool HasPendingQuestReward() const override { return false; }
  platform::reactive::Observable<Unit> AllQuestRewardsClosed() const override { return closed.AsObservable(); }
  void Initialize() override {}
  void EnterGameplay() override {}
  void ExitGameplay() override {}
};

// A climb scene over the shipped screen templates: a course of four save points on a map of 4
// checkpoints, 5 stars and 2 chests, with the real panel manager and its canvas.
class InGameScreensTest : public climb::testing::ClimbSessionFixture {
 protected:
  InGameScreensTest() {
    RegisterUiTypes();
    platform::Content::ResetRoot();
    platform::GameObject::CreateWith<platform::ui::RectTransform>("[EventSystem]")
        .AddComponent<platform::ui::EventSystem>();
    // The HUD test reads the chest count of 2 back from the Chests/Max label, so the two have to
    // change together.
    collectables->_progressCollectableItemAssetData = {Entry(ProgressCollectableItemType::Coin, 4),
                                                       Entry(ProgressCollectableItemType::Star, 5),
                                                       Entry(ProgressCollectableItemType::Chest, 2)};
    course.map->_progressCollectableItemConfig =
        platform::AssetRef<A::ProgressItems::ProgressCollectableItemConfig>(collectables);
    // The screens are loaded before any session exists, so the tests hold the controllers that the
    // session's slots will reach; the first test checks this for the HUD. No container is
    // involved, which is why the services are handed over by hand.
    hud = panels.LoadPanel<Controller::GameWindowAscendoController>();
    hud->SetServices(account.get(), &adsManager, &currencies, nullptr, nullptr);
    pause = panels.LoadPanel<Controller::PauseOverlayController>();
    // `scenes` goes in twice, as manager and as notifier. The pause service is left at its null
    // default, so here the popup counts its hold in its own PauseService; the scope tests below
    // bind a shared one.
    pause->SetServices(&sound, &adsManager, &scenes, &scenes);
    result = panels.LoadPanel<Controller::CompleteAscendoSessionRewardWindowController>();
    result->SetServices({&scenes, &scenes, &adsManager, account.get(), &currencies, nullptr, nullptr});
    stage = panels.LoadPanel<Controller::CompleteStageOverlayController>();
    stage->SetServices(&adsManager, &scenes, &scenes, &currencies);
  }
  // The time scale is global. A test that ends, or fails, with the pause popup open would
  // otherwise leave it at 0 and freeze the runs of the tests after it.
  ~InGameScreensTest() override { platform::Time::SetTimeScale(1); }

  static A::ProgressItems::ProgressCollectableItemAssetData Entry(ProgressCollectableItemType type, int count) {
    A::ProgressItems::ProgressCollectableItemAssetData entry;
    entry._type = type;
    entry._count = count;
    return entry;
  }

  // The map scene started and its content loaded: the HUD is open. Its screens come from
  // `screens`, the fixture's own panel manager unless a scene scope's is given.
  climb::testing::FakeMember& Scene(Corvane::PanelManager::IPanelManager* screens = nullptr) {
    hub->SetIsFirstMap(false);
    // Four save points, so a best id of 4 stands for a finished map in the replay test.
    location = &course.Course(4, &currencies);
    auto& member = Player<climb::testing::FakeMember>({-50, 0, 0});
    auto& rateGo = platform::GameObject::Create("RateUs");
    rateUs = &rateGo.AddComponent<RateUs::RateUsController>();
    auto& go = platform::GameObject::Create("AscendoManager");
    manager = &go.AddComponent<A::AscendoManager>();
    manager->_location = platform::Ref<A::AscendoLocation>(location);
    manager->Construct(*players, screens ? *screens : panels, adsManager, *account, runData, taps, sound, skins, *rateUs,
                       blocker, scenes);
    manager->SetQuestSystem(&quests);
    // The step comes before the notice so that the manager has started by the time the content
    // counts as loaded; a subject does not repeat a past emission for a late subscriber. The
    // second step lets the session react before a test looks at the screens.
    Steps(1);
    scenes.completed.OnNext(Unit{});
    Steps(1);
    return member;
  }
  std::string Text(const std::string& path) const { return driver.TextOf(path); }
  // A failed ASSERT leaves just this helper, not the calling test, so after a missed click the
  // test runs on and its later expectations may fail as well.
  void Click(const std::string& path) { ASSERT_TRUE(driver.Click(path)) << path << " is not hittable"; }

  std::shared_ptr<A::ProgressItems::ProgressCollectableItemConfig> collectables =
      std::make_shared<A::ProgressItems::ProgressCollectableItemConfig>();
  Corvane::PanelManager::PanelManager panels;
  RecordingSound sound;
  RecordingScenes scenes;
  climb::testing::FakeSkins skins;
  FakeQuests quests;
  Services::InputBlockerService blocker;
  View::Component::ParticleOnClickSpawner::OnClickParticleController taps;
  A::AscendoDataProvider runData;
  RateUs::RateUsController* rateUs = nullptr;
  A::AscendoLocation* location = nullptr;
  A::AscendoManager* manager = nullptr;
  std::shared_ptr<Controller::GameWindowAscendoController> hud;
  std::shared_ptr<Controller::PauseOverlayController> pause;
  std::shared_ptr<Controller::CompleteAscendoSessionRewardWindowController> result;
  std::shared_ptr<Controller::CompleteStageOverlayController> stage;
  // The engine is inherited, and base classes are built before members, so it can be bound here.
  // The driver uses the same step length as the fixture.
  platform::ui::UIDriver driver{*engine, kStep};
};

// One run from start to menu, where each part builds on the state the part before it left: the
// time, the save point reached, the popup closed again, and then the finish.
TEST_F(InGameScreensTest, TheHudCountsTheRunAndThePauseHoldsItThenTheResultGrantsTheBonusAndLeaves) {
  // Set before Scene, because the session picks the stored time up when it starts. The label
  // splits it into minutes and seconds: 100 = 1 * 60 + 40, shown as 01:40.
  Record().CurrentTimeOnMap = 100;
  auto& player = Scene();
  // Read once the session has started but before the player moves, so it is the best id that the
  // finish has to be measured against.
  const int startBest = Record().MaxAscendoChallengeId();
  ASSERT_TRUE(hud->IsOpened());
  EXPECT_EQ(manager->GetScreens().Get<A::Screens::IGameWindowAscendo>(), hud.get()) << "the slot names the HUD";
  EXPECT_EQ(Text("GameWindowAscendo(Clone)/Timer"), "01:40") << "a resumed run shows its time at once";
  EXPECT_EQ(Text("GameWindowAscendo(Clone)/CheckPoints/Current"), "1");
  EXPECT_EQ(Text("GameWindowAscendo(Clone)/CheckPoints/Max"), "4");
  EXPECT_EQ(Text("GameWindowAscendo(Clone)/Chests/Max"), "2");
  EXPECT_EQ(Text("GameWindowAscendo(Clone)/CoinView/Amount"), std::to_string(currencies.GetCurrency(Currencies::CurrencyType::Coin).Amount()));
  EXPECT_FALSE(driver.IsActive("GameWindowAscendo(Clone)/NoAdsButton")) << "not before the first interstitial";

  // Two seconds take the run from 100 to 102, and 102 = 34 * 3 is a storing point. Stopping at 101
  // would move the label but leave 100 in the record.
  StepSeconds(2.0);
  EXPECT_EQ(Text("GameWindowAscendo(Clone)/Timer"), "01:42");
  EXPECT_EQ(Record().CurrentTimeOnMap, 102) << "stored on every multiple of 3";
  // Reaching the second save point changes the HUD at once and also raises the best id, which the
  // checkpoint row of the result relies on further down.
  MoveTo(player, course.SavePointCentre(2));
  EXPECT_EQ(Text("GameWindowAscendo(Clone)/CheckPoints/Current"), "2");

  // The pause button opens the popup, which holds the run timer.
  Click("GameWindowAscendo(Clone)/PauseButton");
  StepSeconds(0.2);  // the press-feel shrink before the click
  ASSERT_TRUE(pause->IsOpened());
  EXPECT_EQ(platform::Time::TimeScale(), 0);
  EXPECT_TRUE(sound.writes.empty()) << "the toggle's first state is not written back";
  // Taken after the popup has opened, since the timer may still have moved during the button's
  // press.
  const std::string held = Text("GameWindowAscendo(Clone)/Timer");
  engine->AdvanceSeconds(5, kStep);
  EXPECT_EQ(Text("GameWindowAscendo(Clone)/Timer"), held);
  Click("PauseOverlay(Clone)/Panel/SoundToggle");
  // The double reports sound as enabled, so the toggle starts on and one click turns it off. Had
  // the first state been written back, the list would read true, false.
  EXPECT_EQ(sound.writes, std::vector<bool>{false});
  Click("PauseOverlay(Clone)/Panel/CloseButton");
  // The time scale is still 0 while the button is pressed, so its press feel must run on unscaled
  // time for the click to arrive at all.
  engine->AdvanceSeconds(0.3, kStep);
  EXPECT_FALSE(pause->IsOpened());
  EXPECT_EQ(platform::Time::TimeScale(), 1);

  // The finish: the bonus is credited at once, the rows tell what the run added.
  auto& record = Record();
  // The stars go straight into the record instead of being collected on the course. The run began
  // with none, so these three ids make the star row read 3.
  record.ProgressItems.push_back({});
  record.ProgressItems.back().Type = ProgressCollectableItemType::Star;
  record.ProgressItems.back().Items = {"s1", "s2", "s3"};
  auto& coins = currencies.GetCurrency(Currencies::CurrencyType::Coin);
  // Read just before the finish, because the bonus is paid by finishing and not by the button that
  // leaves the screen.
  const int before = coins.Amount();
  // No step follows this call: closing the HUD, opening the result and paying the bonus all have
  // to happen inside it.
  location->CompleteAscendo();
  ASSERT_TRUE(result->IsOpened());
  EXPECT_FALSE(hud->IsOpened());
  EXPECT_EQ(coins.Amount(), before + Controller::CompleteAscendoSessionRewardWindowController::COIN_QUANTITY);
  const auto* rows = driver.Find("CompleteAscendoSessionRewardWindow(Clone)/Rows/Content");
  ASSERT_NE(rows, nullptr);
  // An ASSERT, because the loop below indexes four children without checking. Their order is
  // fixed: 0 stars, 1 checkpoints, 2 chests, 3 bonus.
  ASSERT_EQ(rows->GetTransform().ChildCount(), 4) << "stars, checkpoints, chests and the bonus";
  std::vector<std::string> values;
  for (int i = 0; i < 4; ++i)
    values.push_back(rows->GetTransform().GetChild(i).GetGameObject().GetComponent<View::Component::ResultOnCompleteSessionView>()
                         ->_resultText->GetText());
  // What the run added to the best id: 2 after the finish minus 1 at the start gives 1. The
  // literal check below keeps a wrong record from agreeing with an equally wrong row.
  const std::string newBest = std::to_string(Record().MaxAscendoChallengeId() - startBest);
  EXPECT_EQ(values, (std::vector<std::string>{"3", newBest, "0", "500"})) << "3 stars from none";
  EXPECT_EQ(newBest, "1") << "save point 2 over a start best of 1";

  // The main-menu button works after two seconds, once, through the interstitial.
  Click("CompleteAscendoSessionRewardWindow(Clone)/MainMenuButton");
  // Long enough for the press to turn into a click, yet far below the two seconds, so an empty
  // list means the click was refused and not that it is still on its way.
  StepSeconds(0.3);
  EXPECT_TRUE(adsManager.interstitialShows.empty()) << "too early";
  // Together with the 0.3 seconds above this makes 2.3 since the finish, past the two-second
  // delay.
  StepSeconds(2.0);
  EXPECT_TRUE(result->IsDelayOver());
  Click("CompleteAscendoSessionRewardWindow(Clone)/MainMenuButton");
  StepSeconds(0.3);
  // The first press has already been handled and its ad is still up. Comparing the whole list then
  // proves that this second press asked for no second ad.
  Click("CompleteAscendoSessionRewardWindow(Clone)/MainMenuButton");
  StepSeconds(0.3);
  EXPECT_EQ(adsManager.interstitialShows, std::vector<std::string>{"CompleteMap"});
  EXPECT_TRUE(scenes.loads.empty());
  // The menu load hangs on the end of the ad: `loads` is empty before this call and filled right
  // after it, with no step between.
  adsManager.CloseInterstitial();
  EXPECT_EQ(scenes.loads, std::vector<std::string>{"1.MetaScene with transition"});
}

// Follows the skip offer from its trigger to its effect: falls bring up the button, the tap asks
// for a rewarded ad, and the reward moves the run on to save point 2.
TEST_F(InGameScreensTest, TheSkipButtonShowsAfterFallsAndItsTapAsksForTheRewardedSkip) {
  auto& player = Scene();
  const std::string skip = "GameWindowAscendo(Clone)/SkipButton";
  EXPECT_FALSE(driver.IsActive(skip));
  // Two falls are enough for the button to appear. What it does after a single fall is not checked
  // here.
  Fall(player);
  Fall(player);
  ASSERT_TRUE(driver.IsActive(skip));
  Click(skip);
  StepSeconds(0.1);
  // Asserted because the reward below makes sense just when a rewarded ad has been asked for.
  ASSERT_FALSE(adsManager.rewardedShows.empty());
  EXPECT_FALSE(driver.IsActive(skip)) << "hidden while the ad runs";
  adsManager.Reward();
  // The reward is not expected to act within its own call; the session gets two steps to carry out
  // the skip.
  Steps(2);
  EXPECT_EQ(Record().CurrentAscendoChallengeId, 2);
}

TEST_F(InGameScreensTest, AReplayOfAFinishedMapReportsNoNewCheckpoints) {
  // Must precede Scene, so that the session starts with the map's best already at 4. The finish
  // cannot raise it, and the row shows 4 - 4 = 0.
  Record().SetMaxAscendoChallengeId(4);
  Scene();
  location->CompleteAscendo();
  ASSERT_TRUE(result->IsOpened());
  const auto* rows = driver.Find("CompleteAscendoSessionRewardWindow(Clone)/Rows/Content");
  ASSERT_NE(rows, nullptr);
  // Two rows are enough here, since the checkpoint row at index 1 is the one that is read.
  ASSERT_GE(rows->GetTransform().ChildCount(), 2);
  auto* checkpoints =
      rows->GetTransform().GetChild(1).GetGameObject().GetComponent<View::Component::ResultOnCompleteSessionView>();
  EXPECT_EQ(checkpoints->_resultText->GetText(), "0") << "the best id at start and finish";
}

// The climb hands its scene's preview over by base type; only the menu's skin preview is taken.
TEST_F(InGameScreensTest, TheHudTakesOnlyTheMenusSkinPreview) {
  // Both components sit on one object, so their type is the one thing the HUD can tell them apart
  // by. No session is needed for this.
  auto& object = platform::GameObject::Create("MenuViewer");
  auto& viewer = object.AddComponent<Kordel::Script::Meta::MenuCharacterSkinViewer>();
  auto& other = object.AddComponent<platform::Behaviour>();
  hud->SetCharacterSkinViewer(&viewer);
  EXPECT_EQ(hud->SkinViewer(), &viewer);
  // Passed after a valid preview on purpose: an unsuitable one must clear the old pointer and not
  // leave it in place.
  hud->SetCharacterSkinViewer(&other);
  EXPECT_EQ(hud->SkinViewer(), nullptr);
}

TEST_F(InGameScreensTest, LeavingThroughThePauseWithAdsOffGoesStraightToTheMenu) {
  // With ads off the show is refused, and the popup counts a refusal as the end of the ad attempt.
  // That is why this test reaches the menu without closing an interstitial.
  adsManager.interstitial.SetAdsStatus(Data::AdsStatus::NoAds);
  Scene();
  int interrupts = 0;
  // Counts the interrupts so that a second one for the same departure would be noticed.
  pause->OnSessionInterrupt().Subscribe([&](Unit) { ++interrupts; });
  Click("GameWindowAscendo(Clone)/PauseButton");
  StepSeconds(0.2);
  ASSERT_TRUE(pause->IsOpened());
  Click("PauseOverlay(Clone)/Panel/MainMenuButton");
  engine->AdvanceSeconds(0.3, kStep);
  EXPECT_EQ(interrupts, 1);
  EXPECT_EQ(scenes.loads, std::vector<std::string>{"1.MetaScene with transition"});
  // The popup is still open at this point. Its hold was let go by leaving for the menu, not by
  // closing, so time already runs while the scene switch is on its way.
  EXPECT_EQ(platform::Time::TimeScale(), 1);
  EXPECT_FALSE(hud->IsOpened()) << "the session was cleared";
  // The load request does not close the popup; the notice that the new content has begun loading
  // does.
  scenes.began.OnNext(Unit{});
  EXPECT_FALSE(pause->IsOpened()) << "a scene switch closes the popup";
}

TEST_F(InGameScreensTest, TheNoAdsButtonShowsAfterTheFirstInterstitialUnlessAdsAreOff) {
  // Both passes use the same HUD, so each ends with Close and the next has to start with the
  // button hidden again.
  for (const auto status : {Data::AdsStatus::ShowAds, Data::AdsStatus::NoAds}) {
    SCOPED_TRACE(static_cast<int>(status));
    account->SetAdsStatus(status);
    // No session runs here, so the map it would have supplied is set by hand before the HUD opens.
    hud->SetCurrentMap(course.map.get());
    hud->Open();
    const std::string button = "GameWindowAscendo(Clone)/NoAdsButton";
    EXPECT_FALSE(driver.IsActive(button));
    // Raises the ad-opened event directly, without showing an ad. The button is expected to follow
    // in the first pass and to stay hidden in the second, where the account has ads off.
    adsManager.interstitialAds->OnAdsOpen.Execute("CoffeeBreak");
    EXPECT_EQ(driver.IsActive(button), status == Data::AdsStatus::ShowAds);
    hud->EnableJoystick(false);
    hud->Close();
    // ActiveSelf reads the object's own flag, which can be true although the closed window above
    // it is inactive. Closing must therefore undo the EnableJoystick(false) from before.
    EXPECT_TRUE(driver.Get("GameWindowAscendo(Clone)/JoystickMovement").ActiveSelf()) << "the next open starts with it";
  }
}

// The map scene as the game builds it: the scene's scope binds the panel manager, whose
// controllers it injects, and the session reaches its screens through their slots. The run
// time, the bonus and the way back to the menu are the real screens' work.
class SceneScopeScreensTest : public InGameScreensTest {
 protected:
  // The base constructor has already loaded its own set of screens. This one adds a scope with a
  // second panel manager, and Scene(scopePanels) makes the session use that instead.
  SceneScopeScreensTest() {
    auto& installers = platform::GameObject::Create("Installers");
    auto& panelsInstaller = installers.AddComponent<KV::SomeProject::Installers::PanelManagerInstaller>();
    auto& skinManager = installers.AddComponent<Meta::CharacterSkinManager>();
    auto& logo = installers.AddComponent<View::Component::GameLogo::GameLogoController>();
    // The fixture's own doubles are bound, so the tests read what the injected screens did from
    // the same lists as before.
    scope = platform::di::LifetimeScope::CreateRoot("DemoScene", [&](platform::di::ContainerBuilder& b) {
      b.RegisterInstance(account).AsSelf();
      b.RegisterInstance(adsManager).As<Advertisement::IAdvertisementManager>();
      b.RegisterInstance(currencies).As<Currencies::ICurrencyProvider>();
      b.RegisterInstance(scenes).As<SM::ISceneManager, SM::ISceneLoadNotifier>();
      b.RegisterInstance(sound).As<Core::Sounds::ISoundManager>();
      // With this binding the pause popup's TryResolve finds a service, so popups from this scope
      // share one count instead of each keeping its own.
      b.RegisterInstance(pauses).As<Services::IPauseService>();
      b.RegisterInstance(blocker).As<Services::IInputBlockerService>();
      b.RegisterComponent(skinManager);
      b.RegisterComponent(logo).As<View::Component::GameLogo::IGameLogo>();
      panelsInstaller.InstallBindings(b);
    });
    scopePanels = &scope->Resolve<Corvane::PanelManager::IPanelManager>();
  }

  // Fetches a slot's screen as its concrete controller. The cast gives null when the slot holds
  // some other implementation, so callers assert on the result before they use it.
  template <typename Controller, typename Screen>
  Controller* Real() {
    return dynamic_cast<Controller*>(manager->GetScreens().Get<Screen>());
  }

  std::shared_ptr<Services::PauseService> pauses = std::make_shared<Services::PauseService>();
  std::shared_ptr<platform::di::LifetimeScope> scope;
  Corvane::PanelManager::IPanelManager* scopePanels = nullptr;
};

// The same path as the first test, but with screens the container built and injected, reached
// through the session's slots and not through pointers the fixture loaded.
TEST_F(SceneScopeScreensTest, TheSessionsSlotsReachTheInjectedScreensWhichTimeTheRunGrantTheBonusOnceAndLeave) {
  Record().CurrentTimeOnMap = 100;
  Scene(scopePanels);
  auto* realHud = Real<Controller::GameWindowAscendoController, A::Screens::IGameWindowAscendo>();
  ASSERT_NE(realHud, nullptr);
  EXPECT_TRUE(realHud->IsOpened());
  EXPECT_EQ(manager->GetScreens().StandIn<A::Screens::IGameWindowAscendo>(), nullptr) << "no stand-in in a run";
  StepSeconds(2.0);
  EXPECT_EQ(Record().CurrentTimeOnMap, 102) << "stored on every multiple of 3";

  auto& coins = currencies.GetCurrency(Currencies::CurrencyType::Coin);
  const int before = coins.Amount();
  location->CompleteAscendo();
  EXPECT_EQ(account->GetAscendoLocationData(kMap).MaxTimeOnMap, 102) << "the HUD's time is the run's best";
  auto* realResult = Real<Controller::CompleteAscendoSessionRewardWindowController,
                          A::Screens::ICompleteAscendoSessionRewardWindow>();
  ASSERT_NE(realResult, nullptr);
  ASSERT_TRUE(realResult->IsOpened());
  EXPECT_EQ(coins.Amount(), before + Controller::CompleteAscendoSessionRewardWindowController::COIN_QUANTITY);

  auto& menuButton = *realResult->Panel().mainMenuButton;
  // Executing the command skips the driver's hit test and the press feel, so the outcome can be
  // checked at once without waiting.
  menuButton.OnClick.Execute();
  EXPECT_TRUE(adsManager.interstitialShows.empty()) << "too early";
  // Just over the two-second delay, measured from the finish.
  StepSeconds(2.1);
  menuButton.OnClick.Execute();
  // Pressed twice in a row with no step between; a single interstitial must still come of it.
  menuButton.OnClick.Execute();
  EXPECT_EQ(adsManager.interstitialShows, std::vector<std::string>{"CompleteMap"});
  EXPECT_TRUE(scenes.loads.empty());
  adsManager.CloseInterstitial();
  EXPECT_EQ(scenes.loads, std::vector<std::string>{"1.MetaScene with transition"});
  // Compared again after the ad and the menu load, since neither may pay the bonus a second time.
  EXPECT_EQ(coins.Amount(), before + Controller::CompleteAscendoSessionRewardWindowController::COIN_QUANTITY)
      << "granted once";
}

// The climb's pause popup and the settings popup hold one counted pause: whichever closes
// first, the game stays still until the other has closed too.
TEST_F(SceneScopeScreensTest, ThePausePopupAndTheSettingsPopupNestTheirPauses) {
  auto pausePopup = scopePanels->LoadPanel<Controller::PauseOverlayController>();
  auto settings = scopePanels->LoadPanel<Controller::SettingsOverlayController>();
  enum class Step { OpenPause, OpenSettings, ClosePause, CloseSettings, PauseToMenu };
  // `steps` and `scales` are read with one index, so they need the same length.
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<float> scales;  // after each step
  };
  // The holds in the third case run 1, 2, 1, 1, 0: leaving for the menu gives the popup's hold
  // back, closing it then changes nothing, and the settings release the last one. Time moves just
  // at a count of 0, hence the scales 0, 0, 0, 0, 1.
  const std::vector<Case> cases = {
      {"pause closes first",
       {Step::OpenPause, Step::OpenSettings, Step::ClosePause, Step::CloseSettings},
       {0, 0, 0, 1}},
      {"settings close first",
       {Step::OpenSettings, Step::OpenPause, Step::CloseSettings, Step::ClosePause},
       {0, 0, 0, 1}},
      // Leaving for the menu lets go of the popup's hold once; the scene switch closing the
      // popup afterwards does not take the settings' hold with it.
      {"pause leaves for the menu",
       {Step::OpenSettings, Step::OpenPause, Step::PauseToMenu, Step::ClosePause, Step::CloseSettings},
       {0, 0, 0, 0, 1}},
      {"pause alone leaves for the menu", {Step::OpenPause, Step::PauseToMenu, Step::ClosePause}, {0, 1, 1}},
  };
  // The cases share both popups and the pause service, so each has to close whatever it opened or
  // the next would start with a hold left over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      switch (c.steps[i]) {
        case Step::OpenPause: pausePopup->Open(); break;
        case Step::OpenSettings: settings->Open(); break;
        case Step::ClosePause: pausePopup->Close(); break;
        case Step::CloseSettings: settings->Close(); break;
        // Called directly, which skips the interstitial that the menu button would go through.
        case Step::PauseToMenu: pausePopup->ToMainMenu(); break;
      }
      // Checked without a step, so the scale has to change inside the call that opens, closes or
      // leaves.
      EXPECT_EQ(platform::Time::TimeScale(), c.scales[i]) << "after step " << i;
    }
    EXPECT_FALSE(pauses->IsPaused());
  }
}

}  // namespace
}  // namespace Kordel::Script::UI
