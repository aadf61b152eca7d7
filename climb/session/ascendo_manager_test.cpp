// A climb session from the scene's start to the finish or the way back to the menu.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeindex>

#include "characters/player/escape_player_manager.h"
#include "climb/boosters/adv_boosters.h"
#include "climb/climb_types.h"
#include "climb/session/ascendo_manager.h"
#include "climb/session/ascendo_session_installer.h"
#include "climb/session/switch_car_to_player.h"
#include "climb/testing/climb_session_fixture.h"
#include "services/rate_us/testing/recording_panel_manager.h"
#include "climb/triggers/climb_triggers.h"
#include "foundation/account/account_data_controller.h"
#include "foundation/panels/on_click_particle.h"
#include "foundation/runtime/input_blocker_service.h"
#include "foundation/scenes/scene_manager.h"
#include "platform/di/container_builder.h"
#include "platform/di/lifetime_scope.h"
#include "platform/input/input_system.h"
#include "platform/reactive/subject.h"
#include "services/rate_us/rate_us_controller.h"

namespace climb::testing {
namespace {

namespace S = A::Screens;
namespace SM = KV::SomeProject::Infrastructure::SceneManager;
using platform::reactive::Unit;

// Keeps the history of SetSound and reports its last entry as the current sound, or None before
// the first. Play, pause and stop do nothing, so a test sees which sound was chosen and not
// whether it was played.
class FakeSound final : public Kordel::Script::Core::Sounds::ISoundManager {
 public:
  using SoundType = Kordel::Script::Core::Sounds::SoundType;
  std::vector<SoundType> set;
  platform::reactive::Event<SoundType>& OnSoundComplete() override { return complete; }
  SoundType CurrentSoundType() const override { return set.empty() ? SoundType::None : set.back(); }
  bool IsSoundEnabled() const override { return true; }
  void EnableSound(bool) override {}
  void SetLoopSound(bool) override {}
  void SetSound(SoundType soundType) override { set.push_back(soundType); }
  void PlaySound() override {}
  void PauseSound() override {}
  void StopSound() override {}
  platform::reactive::Event<SoundType> complete;
};

// Lets a test drive the scene load by hand through began and completed. Both transition streams
// share a subject that no test fires, so the session has to manage with the two content signals.
class FakeSceneLoads final : public SM::ISceneLoadNotifier {
 public:
  platform::reactive::Subject<Unit> began, completed, none;
  platform::reactive::Observable<Unit> TransitionBegan() const override { return none.AsObservable(); }
  platform::reactive::Observable<Unit> ContentLoadBegan() const override { return began.AsObservable(); }
  platform::reactive::Observable<Unit> ContentLoadCompleted() const override { return completed.AsObservable(); }
  platform::reactive::Observable<Unit> TransitionCompleted() const override { return none.AsObservable(); }
};

// Records the order of entering and leaving gameplay. No reward is ever pending, so the session
// has no reason to wait for the closed signal.
class FakeQuests final : public Kordel::Script::Core::QuestRequirements::IQuestSystem {
 public:
  std::vector<std::string> calls;
  platform::reactive::Subject<Unit> closed;
  bool HasPendingQuestReward() const override { return false; }
  platform::reactive::Observable<Unit> AllQuestRewardsClosed() const override { return closed.AsObservable(); }
  void Initialize() override {}
  void EnterGameplay() override { calls.push_back("Enter"); }
  void ExitGameplay() override { calls.push_back("Exit"); }
};

// The escape player manager of a map with car sections, over the test's member on foot.
class FakeEscapeManager final : public Kordel::Script::Core::Player::EscapePlayerManager {
 public:
  // Must be set before the on-foot player is created, since CreateOnFootPlayer dereferences it
  // unchecked.
  GMI::IGameMember* member = nullptr;
  // While driving, the base class answers with its car; on foot the test's own member stands in.
  IGameMember* Player() const override { return IsDriving() ? EscapePlayerManager::Player() : member; }
  void Init() override {}

 protected:
  // Moves the one existing member instead of making a new one, so its counters run on across a
  // switch out of the car.
  IGameMember* CreateOnFootPlayer(platform::Transform& parent) override {
    member->Teleport(parent, true);
    member->Transform()->SetParent(&parent, true);
    return member;
  }
};

// Fixture for a whole map scene. Scene builds and starts it, Loaded reports the content as loaded,
// and Unload clears it away so that a table test can build the next one. The fakes live as long as
// the fixture, so their records carry over from row to row unless a test clears them.
class AscendoManagerTest : public ClimbSessionFixture {
 protected:
  // The map scene: a course of `count`, the player manager, the rate-us prompt and the manager,
  // started; the content load has not completed yet.
  template <typename Member = FakeMember>
  Member& Scene(int count = 4, int storedId = 0) {
    // Written before the manager starts, because the start reads it. With 0 the run begins at save
    // point 1; with 3 it resumes at save point 3.
    Record().CurrentAscendoChallengeId = storedId;
    location = &course.Course(count, &currencies);
    // Far from the course, so a later match with a spawn point shows that the session moved the
    // player.
    auto& member = Player<Member>({-50, 0, 0});
    auto& rateGo = platform::GameObject::Create("RateUs");
    rateUs = &rateGo.AddComponent<Kordel::Script::RateUs::RateUsController>();
    rateUs->_rateUsDelayTime = 5;
    // Copied here, so a test has to set rateUsNeeded before it calls Scene.
    rateUs->_needShowRateUs = rateUsNeeded;
    auto& go = platform::GameObject::Create("AscendoManager");
    manager = &go.AddComponent<A::AscendoManager>();
    manager->_location = platform::Ref<A::AscendoLocation>(location);
    manager->_menuCharacterSkinViewer = platform::Ref<platform::Component>(rateUs);  // any scene component
    // The services must be in place before the first step, which runs the manager's Start.
    manager->Construct(*players, panels, adsManager, *account, runData, taps, sound, skins, *rateUs, blocker, loads);
    // Either way the quest system arrives after Construct and before Start, as on a real map.
    if (sceneSetUp)
      sceneSetUp();
    else
      manager->SetQuestSystem(&quests);
    Steps(1);  // the manager's Start
    return member;
  }
  // Completes the content load and gives the session one step to act on it.
  void Loaded() {
    loads.completed.OnNext(Unit{});
    Steps(1);
  }
  // The scene goes, for the next row of a table.
  void Unload(platform::Component& player) {
    // The player is passed in because its type varies from test to test; the other three are kept
    // by the fixture.
    for (platform::Component* c : std::initializer_list<platform::Component*>{manager, location, &player, rateUs})
      platform::Object::Destroy(&c->GetGameObject());
    // A fresh builder drops the old course's save points, and the step gives the engine a frame to
    // finish the destruction before the next scene is built.
    course = CourseBuilder{};
    Steps(1);
  }
  S::ClimbScreens& Screens() { return manager->GetScreens(); }
  // The account as a new run reads it from its file.
  Kordel::Script::Data::AscendoMapData Saved() {
    // A second controller sees just what has been written out, so a change that was made in memory
    // but not saved fails the test.
    Kordel::Script::Data::AccountDataController reread;
    reread.Load();
    return reread.GetAscendoLocationData(kMap);
  }

  Kordel::Script::RateUs::testing::RecordingPanelManager panels;
  FakeSound sound;
  FakeSceneLoads loads;
  FakeSkins skins;
  FakeQuests quests;
  Kordel::Script::Services::InputBlockerService blocker;
  Kordel::Script::UI::View::Component::ParticleOnClickSpawner::OnClickParticleController taps;
  Kordel::Script::Core::Ascendo::AscendoDataProvider runData;
  Kordel::Script::RateUs::RateUsController* rateUs = nullptr;
  bool rateUsNeeded = false;
  // In place of the quest system given by hand: what the scene's scope does before the start.
  std::function<void()> sceneSetUp;
  A::AscendoLocation* location = nullptr;
  A::AscendoManager* manager = nullptr;
};

TEST_F(AscendoManagerTest, AWholeSessionFromTheStartThroughSavePointsFallsASkipAndABoosterToTheFinish) {
  // Off the first map the HUD opens straight after the load, without the starter-skin choice.
  hub->SetIsFirstMap(false);
  hub->SetIsFirstSpeedUpBooster(false);
  // Taken before the start, because save point 1 already earns a point.
  const int leaguePoints = account->LeaguePoint();
  // A slower old best, so that the 300 of this run has to replace it.
  Record().MaxTimeOnMap = 500;
  auto& player = Scene<RecordingPlayer>(5);
  // A double-jump spot next to save point 2.
  auto& spot = course.Box("Booster", course.SavePointCentre(2) + Vector3{0, 0, 3}, {1, 2, 1}, nullptr);
  // Kept inactive while it is put together, so that the booster comes alive with its trigger, id
  // and services already set.
  spot.SetActive(false);
  auto& trigger = spot.AddComponent<A::Triggers::BoosterTrigger>();
  auto& booster = spot.AddComponent<Kordel::Script::Core::Boosters::DoubleJumpAdvBooster>();
  booster._trigger = platform::Ref<A::Triggers::BoosterTrigger>(&trigger);
  booster._boosterId = "spot-1";
  booster.Construct(adsManager, panels);
  booster.SetPlayerManager(players);
  spot.SetActive(true);

  // Start: input held, the run begins at save point 1, the music plays.
  EXPECT_EQ(blocker.BlockCount(), 1);
  // The record held 0, meaning no run under way, and the start turns it into save point 1.
  EXPECT_EQ(Record().CurrentAscendoChallengeId, 1);
  EXPECT_EQ(account->LeaguePoint(), leaguePoints + 1);
  EXPECT_EQ(Names("session_start").size(), 1u);
  EXPECT_FALSE(taps.IsSpawnParticle());
  ASSERT_FALSE(sound.set.empty());
  EXPECT_NE(sound.set.back(), FakeSound::SoundType::MainMenu);

  Loaded();
  // One creation after the load, placed at the save point that the start recorded.
  EXPECT_EQ(players->created, 1);
  EXPECT_EQ(player.GetGameObject().GetTransform().Position(), course.Spawn(1));
  EXPECT_EQ(blocker.BlockCount(), 0);
  auto* hud = Screens().StandIn<S::IGameWindowAscendo>();
  EXPECT_TRUE(hud->IsOpen());
  // The same object, not just the same type: the HUD must open the overlay whose buttons the
  // session listens to.
  EXPECT_EQ(hud->PauseOverlay(), Screens().Get<S::IPauseOverlay>());
  EXPECT_EQ(hud->Map(), course.map.get());
  EXPECT_EQ(hud->SkinViewer(), rateUs) << "the scene's skin preview reaches the HUD";
  EXPECT_EQ(Screens().StandIn<S::ICompleteAscendoSessionRewardWindow>()->StartDataCount(), 1);
  EXPECT_EQ(quests.calls, (std::vector<std::string>{"Enter"}));
  EXPECT_TRUE(Saved().MapPlayed) << "saved at once";

  // Save point 2, reported with the run's time.
  Record().CurrentTimeOnMap = 42;
  // Walking into the save point is enough; the test does not call the manager.
  MoveTo(player, course.SavePointCentre(2));
  EXPECT_EQ(Record().CurrentAscendoChallengeId, 2);
  auto checkPoints = Names("complete_check_point");
  // One event and not two: the save point where the run began is not reported as reached. The
  // assertion also guards the index below.
  ASSERT_EQ(checkPoints.size(), 1u);
  EXPECT_NE(checkPoints[0].find("42"), std::string::npos) << checkPoints[0];

  // The booster on the way.
  MoveTo(player, course.SavePointCentre(2) + Vector3{0, 0, 3});
  auto* offer = static_cast<S::HeadlessAdvBoosterOverlay*>(booster.Overlay());
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->IsOpen());
  // Pressing the button just requests the ad. The jump is granted by the reward that follows, so
  // closing the ad early would give nothing.
  offer->PressAds();
  EXPECT_EQ(adsManager.rewardedShows.back(), "Double Jump");
  adsManager.Reward();
  EXPECT_EQ(player.calls, (std::vector<std::string>{"SetDoubleJump on"}));
  // The used spot switches itself off, so it cannot be taken twice.
  EXPECT_FALSE(spot.ActiveSelf());
  EXPECT_EQ(Names("activation_booster").size(), 1u);

  // Two falls, then the skip button and a rewarded skip to save point 3.
  Fall(player);
  Fall(player);
  // Two falls are enough to bring up the skip button. The test stops here if it is hidden, since
  // the next line uses it.
  ASSERT_TRUE(hud->SkipShown());
  // As with the booster, the click asks for an ad and the reward does the work. The two steps let
  // the player arrive and save point 3 register.
  hud->OnSkipButtonClick().Execute();
  adsManager.Reward();
  Steps(2);
  EXPECT_EQ(Record().CurrentAscendoChallengeId, 3);
  EXPECT_EQ(Names("skip_location").size(), 1u);

  // The finish.
  Record().CurrentTimeOnMap = 300;
  // The course announces the finish and the session reacts to it, so this covers the link between
  // them as well.
  location->CompleteAscendo();
  EXPECT_EQ(Names("session_complete").size(), 1u);
  EXPECT_NE(Names("session_complete")[0].find("300"), std::string::npos);
  auto* result = Screens().StandIn<S::ICompleteAscendoSessionRewardWindow>();
  EXPECT_TRUE(result->IsOpen());
  // The result window gets its progress once, and the HUD must be closed by then.
  EXPECT_EQ(result->ProgressCount(), 1);
  EXPECT_FALSE(hud->IsOpen());
  EXPECT_EQ(quests.calls, (std::vector<std::string>{"Enter", "Exit"}));
  EXPECT_EQ(skins.calls, (std::vector<std::string>{"ResetTemporarySkin"}));
  // Read back through a new controller. The save point and the running time return to 0 so that
  // the next run starts afresh, and 300 replaces the old best of 500.
  const auto saved = Saved();
  EXPECT_EQ(saved.CurrentAscendoChallengeId, 0) << "every finish write is saved at once";
  EXPECT_EQ(saved.CurrentTimeOnMap, 0);
  EXPECT_EQ(saved.MaxTimeOnMap, 300);
  EXPECT_EQ(account->LeaguePoint(), leaguePoints + 3) << "save points 1 to 3, none for the finish";

  // The scene switch that follows does not interrupt a second time.
  loads.began.OnNext(Unit{});
  EXPECT_TRUE(Names("main_menu_on_session").empty());
  EXPECT_EQ(quests.calls.size(), 2u);
}

// Notes the scenes asked for and loads none of them. The observable comes from a subject nobody
// else holds, so it delivers nothing.
class FakeScenes final : public SM::ISceneManager {
 public:
  std::vector<std::string> loads;
  void LoadScene(const std::string& sceneName, bool withTransition) override {
    loads.push_back(sceneName + (withTransition ? " with transition" : ""));
  }
  platform::reactive::Observable<Unit> ObserveSceneLoad(const std::string&, bool) override {
    return platform::reactive::Subject<Unit>().AsObservable();
  }
};

// Down and up come without a step between them, so the session sees the key at the caller's next
// step.
void Press(platform::input::KeyCode key) {
  platform::input::Input::Device().KeyDown(key);
  platform::input::Input::Device().KeyUp(key);
}

// A map scene's set-up hands the session what the scopes bind; without views a key picks the
// starter skin and the record-only stand-ins see the run opened and finished. The HUD's timer and
// the result window's bonus and way back are the UI layer's screens (tested there).
TEST_F(AscendoManagerTest, TheSceneSetUpWiresTheSessionAndAKeyPicksTheStarterSkin) {
  using platform::input::KeyCode;
  // The starter-skin choice appears on a first map only.
  hub->SetIsFirstMap(true);
  FakeScenes scenes;
  // Declared outside the lambda so that the scope and its bindings live until the test ends.
  std::shared_ptr<platform::di::LifetimeScope> scope;
  // Runs inside Scene, when manager has already been set; the scope's build callback then hands
  // over the quest system.
  sceneSetUp = [&] {
    auto& installer = manager->GetGameObject().AddComponent<A::AscendoSessionInstaller>();
    installer._ascendoManager = platform::Ref<A::AscendoManager>(manager);
    scope = platform::di::LifetimeScope::CreateRoot("DemoScene", [&](platform::di::ContainerBuilder& b) {
      // The offer service is left unbound, so the session also has to run without one.
      b.RegisterInstance(quests).As<Kordel::Script::Core::QuestRequirements::IQuestSystem>();
      b.RegisterInstance(currencies).As<Kordel::Script::Currencies::ICurrencyProvider>();
      b.RegisterInstance(scenes).As<SM::ISceneManager>();
      installer.InstallBindings(b);
    });
  };
  Scene();
  Loaded();
  auto* choice = Screens().StandIn<S::ISkinChoiceOverlay>();
  ASSERT_TRUE(choice->IsOpen());
  // Nobody calls Pick here: the key alone has to close the choice and let the session go on.
  Press(KeyCode::Return);
  Steps(1);
  EXPECT_FALSE(choice->IsOpen());
  EXPECT_EQ(quests.calls, (std::vector<std::string>{"Enter"})) << "the scope's quest system";
  auto* hud = Screens().StandIn<S::IGameWindowAscendo>();
  EXPECT_TRUE(hud->IsOpen());

  // The run's time, as the HUD's timer would have stored it, becomes the best time.
  Record().CurrentTimeOnMap = 6;
  // Taken before the finish, so that a bonus granted by the session itself would show.
  const int coins = account->Currency();
  location->CompleteAscendo();
  EXPECT_EQ(Saved().MaxTimeOnMap, 6);
  auto* result = Screens().StandIn<S::ICompleteAscendoSessionRewardWindow>();
  EXPECT_EQ(result->OpenCount(), 1);
  EXPECT_EQ(result->ProgressCount(), 1);
  EXPECT_EQ(account->Currency(), coins) << "only the UI layer's result window grants the bonus";
}

TEST_F(AscendoManagerTest, TheFirstMapAsksForAStarterSkinBeforeTheHudAndHoldsTheInput) {
  hub->SetIsFirstMap(true);
  auto& player = Scene();
  Loaded();
  auto* choice = Screens().StandIn<S::ISkinChoiceOverlay>();
  auto* hud = Screens().StandIn<S::IGameWindowAscendo>();
  EXPECT_TRUE(choice->IsOpen());
  EXPECT_FALSE(hud->IsOpen());
  // The hold from the start is still there, because the choice comes before play.
  EXPECT_EQ(blocker.BlockCount(), 1);
  EXPECT_TRUE(quests.calls.empty());
  // The member is told to hide its HUD while the choice is open; the pick adds the matching true.
  EXPECT_EQ(player.huds, (std::vector<bool>{false}));
  // The flag falls with the pick and not with the load, so a player who quits during the choice is
  // asked again.
  EXPECT_TRUE(hub->IsFirstMap());
  EXPECT_EQ(Names("session_start").size(), 1u) << "sent before the choice";

  // The pick releases everything that was held back: the input, the HUD and the quests.
  choice->Pick();
  EXPECT_FALSE(hub->IsFirstMap());
  EXPECT_EQ(player.huds, (std::vector<bool>{false, true}));
  EXPECT_EQ(blocker.BlockCount(), 0);
  EXPECT_TRUE(hud->IsOpen());
  EXPECT_EQ(quests.calls, (std::vector<std::string>{"Enter"}));
}

TEST_F(AscendoManagerTest, LeavingForTheMenuReportsOnceAndKeepsTheRecordedSavePoint) {
  // stageOverlay counts only when fromOverlay is true; the scene-switch row ignores it.
  struct Case {
    const char* name;
    bool fromOverlay;
    bool stageOverlay;
  };
  for (const Case c : {Case{"pause overlay", true, false}, Case{"stage overlay", true, true},
                       Case{"scene switch", false, false}}) {
    SCOPED_TRACE(c.name);
    hub->SetIsFirstMap(false);
    // Events and quest calls outlive a row, so they are cleared before each scene.
    ClearEvents();
    quests.calls.clear();
    // Save point 3 is stored up front, so the check below can tell a kept record from one reset to
    // 0, as a finish would do.
    auto& player = Scene(4, 3);
    Loaded();
    // Cleared after the load, so the message found later belongs to the leaving.
    log.Clear();
    if (!c.fromOverlay)
      loads.began.OnNext(Unit{});
    else if (c.stageOverlay)
      Screens().Get<S::ICompleteStageOverlay>()->OnSessionInterrupt().Execute();
    else
      Screens().StandIn<S::IPauseOverlay>()->PressMainMenu();
    // For the overlay rows this is the switch that follows, and for the last row a repeat. In each
    // case the session has already ended and must not end again.
    loads.began.OnNext(Unit{});  // the menu's scene switch
    // One event for each overlay row even after the second signal, and none when the scene switch
    // alone ended the session.
    EXPECT_EQ(Names("main_menu_on_session").size(), c.fromOverlay ? 1u : 0u);
    EXPECT_TRUE(Names("session_complete").empty());
    EXPECT_EQ(Record().CurrentAscendoChallengeId, 3);
    // One clearing and one Exit show that the second signal did nothing.
    EXPECT_EQ(Screens().StandIn<S::ICompleteAscendoSessionRewardWindow>()->ClearCount(), 1);
    EXPECT_TRUE(log.Contains("Interrupt Session - Move To main Menu!"));
    EXPECT_EQ(quests.calls, (std::vector<std::string>{"Enter", "Exit"}));
    EXPECT_EQ(blocker.BlockCount(), 0);
    Unload(player);
  }
}

TEST_F(AscendoManagerTest, TheMapsCharacteristicsSurviveARespawnAndTheRecordIsTheLocationsOwn) {
  hub->SetIsFirstMap(false);
  // A leftover name from another map. The session has to write to its own location's record in
  // spite of it.
  runData.CurrentLocation = "SomeOtherMap";
  auto& player = Scene();
  Loaded();
  EXPECT_EQ(player.characteristics, 1);
  // Raises the respawn signal directly, without a fall, to single out what the session does in
  // reply.
  players->OnPlayerRespawned.Execute(&player);
  EXPECT_EQ(player.characteristics, 2);
  EXPECT_TRUE(Record().MapPlayed);
  EXPECT_FALSE(account->GetAscendoLocationData("SomeOtherMap").MapPlayed);
}

TEST_F(AscendoManagerTest, TheBestTimeKeepsTheLowerOfTheOldBestAndThisRun) {
  struct Case {
    int oldBest, run, stored;
  };
  // With no best yet (0), 120 is stored. Against 100 the run is slower and 100 stays; against 150
  // it is faster and 120 replaces it.
  for (const Case c : {Case{0, 120, 120}, Case{100, 120, 100}, Case{150, 120, 120}}) {
    SCOPED_TRACE(c.oldBest);
    hub->SetIsFirstMap(false);
    // Set before the scene starts, as a record from an earlier run would be.
    Record().MaxTimeOnMap = c.oldBest;
    auto& player = Scene();
    Loaded();
    Record().CurrentTimeOnMap = c.run;
    location->CompleteAscendo();
    EXPECT_EQ(Saved().MaxTimeOnMap, c.stored);
    // The last lock call counts, since the member may have been locked and unlocked before.
    EXPECT_EQ(player.locks.back(), true) << "input locked at the finish";
    Unload(player);
  }
}

// The rate-us overlay is a screen of the UI layer; any type stands for it here.
struct RateUsOverlayStandIn {};

TEST_F(AscendoManagerTest, ASavePointAfterTheRateUsDelayOpensThePromptInsteadOfTheCoffeeBreak) {
  // The type is held statically and not by this controller, so it is set before the scene and has
  // to be taken back at the end.
  Kordel::Script::RateUs::RateUsController::SetOverlayControllerType(std::type_index(typeid(RateUsOverlayStandIn)));
  hub->SetIsFirstMap(false);
  rateUsNeeded = true;
  auto& player = Scene(5);
  EXPECT_TRUE(rateUs->IsRateUsDelayStarted());
  Loaded();
  StepSeconds(61);  // past the prompt's delay and the coffee-break interval
  MoveTo(player, course.SavePointCentre(2));
  // The prompt and the coffee break are both due by now. The prompt wins, and the player is
  // stopped once for it.
  EXPECT_EQ(panels.opened, (std::vector<std::type_index>{typeid(RateUsOverlayStandIn)}));
  EXPECT_EQ(player.stops, 1);
  EXPECT_TRUE(adsManager.interstitialShows.empty());
  // Once a run: the next save point has its coffee break.
  MoveTo(player, course.SavePointCentre(3));
  // Still one: the prompt has had its turn, so the break that was passed over can be shown here.
  EXPECT_EQ(panels.opened.size(), 1u);
  EXPECT_EQ(adsManager.interstitialShows, (std::vector<std::string>{"CoffeeBreak"}));
  Kordel::Script::RateUs::RateUsController::SetOverlayControllerType(std::nullopt);
}

// Resuming on a car save point of an escape map goes on in the car; the switch out of the car
// puts the player on foot where the car stands and is a respawn (characteristics again).
TEST_F(AscendoManagerTest, ACarSavePointResumesInTheCarAndTheSwitchOutIsARespawn) {
  // The templates below name their components by text, so the types have to be registered before
  // anything is made from them.
  Kordel::Script::RegisterClimbTypes();
  hub->SetIsFirstMap(false);
  // Save points count from 1 and the list from 0, so save point 2 is challenges[1], the one marked
  // as a car section.
  Record().CurrentAscendoChallengeId = 2;
  location = &course.Course(4, &currencies);
  course.challenges[1]->_isCarChallenge = true;
  auto& member = course.MakeMember("Player", true, {-50, 0, 0});
  auto& escape = platform::GameObject::Create("PlayerManager").AddComponent<FakeEscapeManager>();
  // Set before the start, because the switch out of the car hands this member back.
  escape.member = &member;
  // The numbers link the parts: the car member's controller points to component 2 and its camera
  // target to child 3.
  escape._carGameMemberTemplate = std::make_shared<platform::Template>(
      "Test/Car", "test", "", platform::Json::parse(R"({"objects":[
        {"id": 1, "name": "Car", "components": [
          {"type": "_Kordel.Script.Core.Car.MalvexCarController", "id": 2},
          {"type": "_Kordel.Script.Core.Car.PlayerCarGameMember",
           "fields": {"_carController": {"ref": 2}, "_cameraTarget": {"ref": 3}}}],
         "children": [{"id": 3, "name": "CameraTarget", "components": []}]}]})"));
  escape._cameraTemplate = std::make_shared<platform::Template>(
      "Test/CarCamera", "test", "",
      platform::Json::parse(R"({"objects":[{"name": "CarCamera", "components": [
        {"type": "_Kordel.Script.Core.Car.DorvFollowCamera"}]}]})"));
  escape._carInputManager =
      &platform::GameObject::Create("CarInput").AddComponent<Kordel::Script::Core::Car::CarInputManager>();
  auto& rateGo = platform::GameObject::Create("RateUs");
  rateUs = &rateGo.AddComponent<Kordel::Script::RateUs::RateUsController>();
  manager = &platform::GameObject::Create("AscendoManager").AddComponent<A::AscendoManager>();
  manager->_location = platform::Ref<A::AscendoLocation>(location);
  // Built by hand because Scene would use the plain player manager. No quest system is set, so the
  // session also runs without one.
  manager->Construct(escape, panels, adsManager, *account, runData, taps, sound, skins, *rateUs, blocker, loads);
  Steps(1);
  Loaded();
  // Two more steps, since getting into the car may take longer than the load itself.
  Steps(2);

  auto* car = escape.CarMember();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(escape.Player(), car);
  EXPECT_EQ(car->GetTransform().Position(), course.Spawn(2));
  // Taken while still driving, so the comparison below counts just the switch.
  const int characteristics = member.characteristics;

  // Away from the save point, so that the final position can only come from the car.
  car->GetTransform().SetPosition({4, 0, 7});
  auto& switcher = platform::GameObject::Create("SwitchOut").AddComponent<A::SwitchCarToPlayer>();
  switcher._playerManager = &escape;
  switcher.Switch();
  Steps(2);
  EXPECT_FALSE(escape.IsDriving());
  EXPECT_EQ(escape.Player(), &member);
  EXPECT_EQ(member.GetTransform().Position(), (Vector3{4, 0, 7}));
  // The switch hangs the player under a temporary point and then destroys it. The player has to be
  // detached by then, or it would go too.
  EXPECT_EQ(member.GetTransform().Parent(), nullptr);
  EXPECT_EQ(member.characteristics, characteristics + 1);
  // The car is gone as well, not just left empty.
  EXPECT_EQ(engine->FindObjectsOfType<Kordel::Script::Core::Car::PlayerCarGameMember>().size(), 0u);
  // Unload does not know this manager, so it is destroyed here.
  platform::Object::Destroy(&escape.GetGameObject());
  Unload(member);
}

}  // namespace
}  // namespace climb::testing
