// What the meta, screen, mini-game and garden layers rely on of the climb: the course queries and
// teleports they call, the signals they hear, the session's screen binding and the booster base
// that the ride gate derives from. The skip button's rule, the triggers and the service container
// are pinned by their own tests.
#include <gtest/gtest.h>

#include "climb/boosters/adv_boosters.h"
#include "climb/session/ascendo_manager.h"
#include "climb/testing/climb_session_fixture.h"
#include "foundation/account/ascendo_data_provider.h"
#include "platform/reactive/subject.h"
#include "services/rate_us/testing/recording_panel_manager.h"

namespace climb::testing {
namespace {

namespace S = A::Screens;
namespace B = Kordel::Script::Core::Boosters;

class ClimbContractTest : public ClimbSessionFixture {
 protected:
  A::AscendoLocation& Started(int count) {
    auto& location = course.Course(count, &currencies);
    player = &Player(course.SavePointCentre(1));
    location.Initialize(account.get(), nullptr, players, &adsManager);
    Steps(2);
    return location;
  }
  FakeMember* player = nullptr;
};

TEST_F(ClimbContractTest, TheCourseAnswersItsQueriesAndTeleportsWhereTheCallersExpect) {
  auto& location = Started(4);
  EXPECT_EQ(location.LocationCount(), 4);

  // The developer level panel: that save point becomes current and the member stands on it.
  location.TeleportPlayerOnLevel(3, player);
  EXPECT_EQ(location.CurrentSavePointInfo().Id, 3);
  EXPECT_EQ(player->GetGameObject().GetTransform().Position(), course.Spawn(3));

  // The HUD's back button: the member is put back, then the signal.
  std::vector<GMI::IGameMember*> backs;
  location.OnTeleportOnCurrentSavePoint.Subscribe([&](GMI::IGameMember* m) { backs.push_back(m); });
  MoveTo(*player, {30, 0, 0});
  location.TeleportOnCurrentSavePoint(player);
  EXPECT_EQ(player->GetGameObject().GetTransform().Position(), course.Spawn(3));
  EXPECT_EQ(backs, (std::vector<GMI::IGameMember*>{player}));

  // Map quests read the falls since the last save point and clear them when claimed.
  Fall(*player);
  EXPECT_EQ(location.PlayerFallCount(), 1);
  location.SetPlayerFallCount(0);
  EXPECT_EQ(location.PlayerFallCount(), 0);

  // The raft's water hears every member that touches an obstacle.
  std::vector<GMI::IGameMember*> touched;
  course.obstacle->OnGameMemberFall.Subscribe([&](GMI::IGameMember* m) { touched.push_back(m); });
  MoveTo(*player, course.SavePointCentre(2) + Vector3{0, 0, 5});
  EXPECT_EQ(touched, (std::vector<GMI::IGameMember*>{player}));
}

TEST_F(ClimbContractTest, BindUiHandsTheHudItsMapAndPauseAndItsBackButtonTeleports) {
  auto& location = course.Course(4, &currencies);
  player = &Player({-50, 0, 0});
  Kordel::Script::RateUs::testing::RecordingPanelManager panels;
  Kordel::Script::Services::InputBlockerService blocker;
  Kordel::Script::UI::View::Component::ParticleOnClickSpawner::OnClickParticleController taps;
  Kordel::Script::Core::Ascendo::AscendoDataProvider runData;
  FakeSkins skins;
  struct : Kordel::Script::Core::Sounds::ISoundManager {
    platform::reactive::Event<Kordel::Script::Core::Sounds::SoundType> complete;
    platform::reactive::Event<Kordel::Script::Core::Sounds::SoundType>& OnSoundComplete() override { return complete; }
    Kordel::Script::Core::Sounds::SoundType CurrentSoundType() const override { return {}; }
    bool IsSoundEnabled() const override { return true; }
    void EnableSound(bool) override {}
    void SetLoopSound(bool) override {}
    void SetSound(Kordel::Script::Core::Sounds::SoundType) override {}
    void PlaySound() override {}
    void PauseSound() override {}
    void StopSound() override {}
  } sound;
  struct : KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier {
    platform::reactive::Subject<platform::reactive::Unit> never;
    platform::reactive::Observable<platform::reactive::Unit> TransitionBegan() const override { return never.AsObservable(); }
    platform::reactive::Observable<platform::reactive::Unit> ContentLoadBegan() const override { return never.AsObservable(); }
    platform::reactive::Observable<platform::reactive::Unit> ContentLoadCompleted() const override {
      return never.AsObservable();
    }
    platform::reactive::Observable<platform::reactive::Unit> TransitionCompleted() const override {
      return never.AsObservable();
    }
  } loads;
  auto& rateUs = platform::GameObject::Create("RateUs").AddComponent<Kordel::Script::RateUs::RateUsController>();
  auto& manager = platform::GameObject::Create("AscendoManager").AddComponent<A::AscendoManager>();
  manager._location = platform::Ref<A::AscendoLocation>(&location);
  manager.Construct(*players, panels, adsManager, *account, runData, taps, sound, skins, rateUs, blocker, loads);
  Steps(1);
  manager.BindUI();
  auto* hud = manager.GetScreens().StandIn<S::IGameWindowAscendo>();
  EXPECT_EQ(hud->Map(), course.map.get());
  EXPECT_EQ(hud->PauseOverlay(), manager.GetScreens().Get<S::IPauseOverlay>());
  location.TeleportPlayerOnLevel(2, nullptr);
  hud->OnTeleportOnBackButtonClick().Execute();
  EXPECT_EQ(player->GetGameObject().GetTransform().Position(), course.Spawn(2));
}

// A ride gate as the mini-games derive it: its own kind, reward and close hook.
class RideGate final : public B::AdvRewardOverlayActivator {
 public:
  std::vector<std::string> calls;
  std::string BoosterType() const override { return "Ride"; }
  void ApplyReward() override { calls.push_back("ApplyReward"); }
  void OnClose() override { calls.push_back("OnClose"); }
  std::string CombineDescription() const override { return "ride once"; }
};

TEST_F(ClimbContractTest, TheBoosterBaseRunsADerivedGatesHooksAroundTheRewardedAd) {
  Kordel::Script::RateUs::testing::RecordingPanelManager panels;
  auto& go = platform::GameObject::Create("Gate");
  auto& gate = go.AddComponent<RideGate>();
  gate._boosterId = "gate-1";
  gate.Construct(adsManager, panels);
  Steps(1);  // the popup is loaded when the component starts
  ASSERT_NE(gate.Overlay(), nullptr);
  auto& popup = *static_cast<S::HeadlessAdvBoosterOverlay*>(gate.Overlay());

  gate.ShowOverlay();
  EXPECT_TRUE(popup.IsOpen());
  EXPECT_FALSE(popup.IsFree()) << "only \"Speed Up\" is ever free";
  EXPECT_EQ(popup.Description(), "ride once");
  popup.PressCancel();
  EXPECT_EQ(gate.calls, (std::vector<std::string>{"OnClose"}));

  gate.calls.clear();
  gate.ShowOverlay();
  popup.PressAds();
  EXPECT_EQ(adsManager.rewardedShows, (std::vector<std::string>{"Ride"}));
  adsManager.Reward();
  EXPECT_EQ(gate.calls, (std::vector<std::string>{"OnClose", "OnClose", "ApplyReward"}));
  EXPECT_EQ(adsManager.intervalRestarts, 1);
  EXPECT_FALSE(go.ActiveSelf());
  auto events = Names("activation_booster");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("gate-1"), std::string::npos) << events[0];
}

}  // namespace
}  // namespace climb::testing
