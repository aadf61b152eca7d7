// Who a walk-in trigger reacts to.
#include <gtest/gtest.h>

#include "climb/testing/climb_fixture.h"
#include "characters/kit/q_ragdoll.h"
#include "climb/triggers/climb_triggers.h"
#include "climb/triggers/complete_race_trigger.h"
#include "foundation/contracts/advertisement.h"
#include "platform/core/log.h"
#include "climb/triggers/player_trigger_base.h"
#include "climb/screens/climb_screens.h"
#include "services/rate_us/testing/recording_panel_manager.h"

namespace climb::testing {
namespace {

namespace Base = Kordel::Script::Core::Ascendo::Triggers::Base;
using platform::physics::Collider;

// Records the hooks in call order with the object's name, so a missing, doubled or swapped
// callback shows up in the comparison.
class PlayerProbe : public Base::PlayerTriggerBase {
 public:
  std::vector<std::string> seen;

 protected:
  void OnPlayerEnter(Collider* other) override { seen.push_back("enter " + other->GetGameObject().Name()); }
  void OnPlayerExit(Collider* other) override { seen.push_back("exit " + other->GetGameObject().Name()); }
};
// The same record for the member rule, kept apart so that both bases can sit on one zone and judge
// the same collider.
class MemberProbe : public Base::GameMemberTriggerBase {
 public:
  std::vector<std::string> seen;

 protected:
  void OnGameMemberEnter(Collider& other) override { seen.push_back("enter " + other.GetGameObject().Name()); }
  void OnGameMemberExit(Collider& other) override { seen.push_back("exit " + other.GetGameObject().Name()); }
};

class TriggersTest : public ClimbFixture {};

// Puts both bases and the finish trigger on one zone and sends four kinds of object through it.
// Tag, member component and the member's own IsPlayer answer vary separately, so each rule is seen
// to depend on its own input alone.
TEST_F(TriggersTest, EachBaseFiltersOnItsOwnRule) {
  auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, nullptr);
  auto& players = zone.AddComponent<PlayerProbe>();
  auto& members = zone.AddComponent<MemberProbe>();
  auto& finish = zone.AddComponent<Kordel::Script::Core::Challenge::Trigger::CompleteRaceTrigger>();
  std::vector<GMI::IGameMember*> finished;
  finish.OnMemberCompleteRace.Subscribe([&](GMI::IGameMember* m) { finished.push_back(m); });
  // The first three flags after the name describe the object, and the last three say which of the
  // hooks and the finish command should respond.
  struct Case {
    const char* name;
    bool tagged;
    bool member;
    bool player;
    bool playerHook, memberHook, finishes;
  };
  const Case cases[] = {
      {"player", true, true, true, true, true, true},
      {"bot", false, true, false, false, true, false},
      {"untagged", false, true, true, false, true, true},  // a member that says it is the player
      {"prop", true, false, false, true, false, false},    // the tag alone is enough for the player base
  };
  float x = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    players.seen.clear();
    members.seen.clear();
    finished.clear();
    auto& go = GameObject::Create(c.name);
    // Each object starts at its own spot well outside the zone, at x = 15, 20, 25 and 30, so those
    // left over from earlier cases do not overlap the new one.
    go.GetTransform().SetPosition({x += 5, 0, 0});
    if (c.tagged) go.SetTag("Player");
    // Every case gets a collider and a rigidbody, so that a difference in the result comes from
    // the tag or the member and not from the physics setup. Gravity is off to keep the object at
    // the zone's height.
    go.AddComponent<platform::physics::SphereCollider>().SetRadius(0.3f);
    go.AddComponent<platform::physics::Rigidbody>().SetUseGravity(false);
    if (c.member) go.AddComponent<FakeMember>().player = c.player;
    // A step outside the zone first, so that the move to the origin counts as an entry.
    Steps(1);
    go.GetTransform().SetPosition({0, 0, 0});
    Steps(2);
    go.GetTransform().SetPosition({x, 0, 0});
    Steps(2);
    const std::string name = c.name;
    const std::vector<std::string> both = {"enter " + name, "exit " + name};
    EXPECT_EQ(players.seen, c.playerHook ? both : std::vector<std::string>());
    EXPECT_EQ(members.seen, c.memberHook ? both : std::vector<std::string>());
    // One and not two, because the finish trigger handles entries only.
    EXPECT_EQ(finished.size(), c.finishes ? 1u : 0u);
  }
}

// Reads the flag from inside each handler. If it were updated after the event, the record would be
// false, true instead of true, false.
TEST_F(TriggersTest, TheEventTriggerKeepsItsFlagBeforeRaisingEitherEvent) {
  auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, nullptr);
  auto& trigger = zone.AddComponent<Base::PlayerEventTrigger>();
  std::vector<bool> atEvent;
  trigger.OnPlayerEnterEvent.Add([&] { atEvent.push_back(trigger.PlayerEntered()); });
  trigger.OnPlayerExitEvent.Add([&] { atEvent.push_back(trigger.PlayerEntered()); });
  auto& player = Member("Player", true, {10, 0, 0});
  Steps(1);
  MoveTo(player, {0, 0, 0});
  MoveTo(player, {10, 0, 0});
  EXPECT_EQ(atEvent, (std::vector<bool>{true, false}));
}

namespace T = Kordel::Script::Core::Ascendo::Triggers;
namespace Ads = Kordel::Script::Advertisement;

// Records the placement of each ShowAds call and shows nothing. The commands are bare members that
// satisfy the interface and are not raised here.
class FakeInterstitial : public Ads::IAdsPresenter {
 public:
  std::vector<std::string> shown;
  void ShowAds(const std::string& placement, bool) override { shown.push_back(placement); }
  void HideAds() override {}
  bool IsAdsReady() const override { return true; }
  void SetAdsStatus(Kordel::Script::Data::AdsStatus) override {}
  Ads::AdsEnum AdType() const override { return Ads::AdsEnum::Interstitial; }
  const std::optional<std::string>& Placement() const override { return placement_; }
  platform::reactive::ReactiveCommand<std::string>& OnAdsOpen() override { return open_; }
  platform::reactive::ReactiveCommand<std::string>& OnAdsClosed() override { return closed_; }
  platform::reactive::ReactiveCommand<>& OnAdsLoadFail() override { return fail_; }
  platform::reactive::ReactiveCommand<>& OnAdsLoad() override { return load_; }
  platform::reactive::ReactiveCommand<>& OnRewardedAdReceivedRewardCommand() override { return reward_; }

 private:
  std::optional<std::string> placement_;
  platform::reactive::ReactiveCommand<std::string> open_, closed_;
  platform::reactive::ReactiveCommand<> fail_, load_, reward_;
};
// Leaves GetPresenter to the interface, so the request goes through the real lookup and not a
// shortcut made for the test.
class FakeAds : public Ads::IAdvertisementManager {
 public:
  FakeInterstitial interstitial;
  void Initialize() override {}
  bool Initialized() const override { return true; }
  platform::reactive::Event<>& OnSdkInitialized() override { return initialized_; }
  void RestartInterstitialInterval() override {}
  void ShowDebugger() override {}
  // The method is const but has to return mutable presenters, hence the cast on a member of this
  // object.
  std::vector<Ads::IAdsPresenter*> Presenters() const override { return {const_cast<FakeInterstitial*>(&interstitial)}; }
  void DisposeBannerPresenter() override {}

 private:
  platform::reactive::Event<> initialized_;
};

// Checks both halves of the rule: moving in and out during the delay leads to one ad, and another
// visit after the ad leads to none.
TEST_F(TriggersTest, AnInterstitialTriggerAsksOnceFromTheFirstEntryEvenWhenThePlayerStepsOutAndBack) {
  platform::LogCapture log{true};
  FakeAds ads;
  auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, nullptr);
  auto& trigger = zone.AddComponent<T::InterstitialTrigger>();
  trigger._advertisementManager = &ads;
  auto& player = Member("Player", true, {10, 0, 0});
  Steps(1);
  MoveTo(player, {0, 0, 0});
  MoveTo(player, {10, 0, 0});  // out and in again within the quarter second
  MoveTo(player, {0, 0, 0});
  // Nothing yet, because the three moves fit inside the default delay of 0.25 s.
  EXPECT_TRUE(ads.interstitial.shown.empty());
  // Long enough to pass the 0.25 s delay, counted from the first entry.
  Seconds(0.3);
  EXPECT_EQ(ads.interstitial.shown, std::vector<std::string>{"from trigger"});
  EXPECT_TRUE(log.Contains("Interstitial ads activation by trigger"));
  MoveTo(player, {10, 0, 0});
  MoveTo(player, {0, 0, 0});
  // Waits a full delay again, so that a second request would have had time to show up.
  Seconds(0.3);
  EXPECT_EQ(ads.interstitial.shown.size(), 1u);
}

// Two tagged members ride the same platform together. A single remembered scale would be
// overwritten by the second arrival and hand the first one the wrong size.
TEST_F(TriggersTest, ASetParentTriggerGivesEachCarriedColliderItsOwnScaleBack) {
  auto& platformGo = GameObject::Create("Platform");
  // A scale other than 1 makes the attachment matter for local scale, so the restore on exit has
  // something to put right.
  platformGo.GetTransform().SetLocalScale({2, 2, 2});
  auto& zone = Box("Zone", {0, 0, 0}, {4, 2, 4}, nullptr);
  zone.AddComponent<T::SetParentTrigger>()._parent = platform::Ref<platform::Transform>(&platformGo.GetTransform());
  auto& first = Member("Player", true, {10, 0, 0});
  auto& second = Member("Player", true, {-10, 0, 0});
  // Differs from the first member's scale of 1, so a mix-up between the two entries would show.
  second.GetGameObject().GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
  Steps(1);
  MoveTo(first, {1, 0, 0});
  MoveTo(second, {-1, 0, 0});
  EXPECT_EQ(first.GetGameObject().GetTransform().Parent(), &platformGo.GetTransform());
  EXPECT_EQ(second.GetGameObject().GetTransform().Parent(), &platformGo.GetTransform());
  // The first leaves while the second is still attached, so removing its entry must not disturb
  // the other's.
  MoveTo(first, {10, 0, 0});
  MoveTo(second, {-10, 0, 0});
  EXPECT_EQ(first.GetGameObject().GetTransform().Parent(), nullptr);
  EXPECT_EQ(first.GetGameObject().GetTransform().LocalScale(), (Vector3{1, 1, 1}));
  EXPECT_EQ(second.GetGameObject().GetTransform().LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));
}

// Checks when the ragdoll activates and that the push fields are reset; the strength and direction
// of the push are not measured.
TEST_F(TriggersTest, ARagdollTriggerPushesAwayFromItselfOncePerCooldown) {
  auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, nullptr);
  zone.AddComponent<T::RagdollPlayerTrigger>();
  auto& bot = Member("Bot", false, {10, 0, 0});
  auto& ragdoll = bot.GetGameObject().AddComponent<Pelorn::qCharacterController::qRagdoll>();
  ragdoll.hips = platform::Ref<platform::Transform>(&GameObject::Create("Hips", &bot.GetGameObject().GetTransform()).GetTransform());
  auto& plain = Member("Plain", false, {-10, 0, 0});  // a member without a ragdoll
  Steps(1);
  // The member without a ragdoll goes in first. Had it started the cooldown, the bot entering
  // right after would not have been launched.
  MoveTo(plain, {-0.5f, 0, 0});
  MoveTo(bot, {0.5f, 0, 0});
  EXPECT_TRUE(ragdoll.isActive());
  EXPECT_EQ(ragdoll.PushDirection, (Vector3{1, 1, 1}));  // reset after the push
  // Restored by hand, so that an active ragdoll further down can only come from a new launch.
  ragdoll.RestoreRagdoll();
  Seconds(0.1);
  MoveTo(bot, {10, 0, 0});
  MoveTo(bot, {0.5f, 0, 0});  // within 0.5 s of the push
  EXPECT_FALSE(ragdoll.isActive());
  // By now more than 0.5 s have passed since the launch. The ignored entry in between did not
  // restart the cooldown.
  Seconds(0.5);
  MoveTo(bot, {10, 0, 0});
  MoveTo(bot, {0.5f, 0, 0});
  EXPECT_TRUE(ragdoll.isActive());
}

// The boss overlay is a screen of the UI layer; any type stands for it here.
struct BossOverlayStandIn {};

// Uses a bot, since this trigger has no filter, and enters twice: once with the overlay slot empty
// and once with a type in it.
TEST_F(TriggersTest, TheCloseBossTriggerClosesTheRegisteredOverlayForAnyCollider) {
  namespace S = A::Screens;
  Kordel::Script::RateUs::testing::RecordingPanelManager panels;
  auto& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, nullptr);
  zone.AddComponent<T::CloseBossUITrigger>()._panelManager = &panels;
  auto& bot = Member("Bot", false, {10, 0, 0});
  Steps(1);
  MoveTo(bot, {0, 0, 0});
  EXPECT_TRUE(panels.closed.empty()) << "no overlay registered: nothing to close";
  // The slot is static and outlives this test, which is why the last line empties it again for the
  // tests that follow.
  Corvane::PanelManager::ScreenSlot<S::IBossHealthOverlay>::SetPanelType(typeid(BossOverlayStandIn));
  MoveTo(bot, {10, 0, 0});
  MoveTo(bot, {0, 0, 0});
  // A single entry in the list also shows that leaving the zone closes nothing.
  EXPECT_EQ(panels.closed, (std::vector<std::type_index>{typeid(BossOverlayStandIn)}));
  Corvane::PanelManager::ScreenSlot<S::IBossHealthOverlay>::SetPanelType(std::nullopt);
}

// Calls the service directly, without a zone, first unassigned and then with a course.
TEST_F(TriggersTest, TheResetSavePointServicePutsTheRespawnBackAtTheFirstChallenge) {
  auto& location = Course(4);
  location.Initialize(&account, nullptr, nullptr, nullptr);
  auto& go = GameObject::Create("Reset");
  auto& reset = go.AddComponent<T::ResetSavePointTriggerService>();
  platform::LogCapture log(true);
  // Without a course the call logs an error and returns, so it must not crash on the empty
  // reference.
  reset.OnPlayerEnter();
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "JumpRopeLocation is not assigned"));
  reset._jumpRopeLocation = platform::Ref<A::AscendoLocation>(&location);
  // Going to level 3 first gives the reset something to undo, so the 1 expected below is not just
  // a starting value.
  location.TeleportPlayerOnLevel(3, nullptr);
  reset.OnPlayerEnter();
  EXPECT_EQ(location.CurrentSavePointInfo().Id, 1);
  // The reset changes the course's current save point in memory and leaves the stored progress
  // alone.
  EXPECT_EQ(StoredId(), 1) << "nothing is written";
}

}  // namespace
}  // namespace climb::testing
