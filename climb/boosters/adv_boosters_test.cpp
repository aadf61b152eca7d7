// Walk-in boosters: the offer popup, the free first speed-up, the rewarded ad and each kind's
// effect, and the speed-up countdown of a map.
#include <gtest/gtest.h>

#include "climb/boosters/adv_boosters.h"
#include "climb/testing/climb_session_fixture.h"
#include "services/rate_us/testing/recording_panel_manager.h"
#include "climb/triggers/climb_triggers.h"
#include "platform/physics/collider.h"

namespace climb::testing {
namespace {

namespace S = A::Screens;
namespace B = Kordel::Script::Core::Boosters;

class BoostersTest : public ClimbSessionFixture {
 protected:
  BoostersTest() {
    effect->_title = "Speed";
    effect->_duration = 20;
    // At the origin, 20 units from where Make puts its boosters, so nobody stands in a trigger by
    // accident.
    player = &Player<RecordingPlayer>({0, 0, 0});
  }

  // A booster with its trigger, wired and started.
  template <typename Booster>
  Booster& Make(const std::string& id = "spot") {
    auto& go = platform::GameObject::Create(id);
    // Kept inactive while it is wired: OnEnable subscribes to _trigger, which has to be set by
    // then.
    go.SetActive(false);
    go.GetTransform().SetPosition({20, 0, 0});
    auto& volume = go.AddComponent<platform::physics::BoxCollider>();
    volume.SetSize({1, 2, 1});
    volume.SetIsTrigger(true);
    auto& trigger = go.AddComponent<A::Triggers::BoosterTrigger>();
    auto& booster = go.AddComponent<Booster>();
    booster._trigger = platform::Ref<A::Triggers::BoosterTrigger>(&trigger);
    booster._boosterId = id;
    booster._icon = "icon";
    booster._boosterEffectData = platform::AssetRef<B::BoosterEffectData>(effect);
    booster.Construct(adsManager, panels);
    booster.SetPlayerManager(players);
    // The other kinds have no SetSkinManager, so a plain if would not compile for them.
    if constexpr (std::is_same_v<Booster, B::UnlockSkinAdvBooster>) booster.SetSkinManager(&skins);
    go.SetActive(true);
    Steps(1);  // Start: the popup is loaded
    return booster;
  }
  // Needs a booster whose Start has run, as the overlay is null before. The cast holds because the
  // panels used here supply the headless popup.
  static S::HeadlessAdvBoosterOverlay& Popup(B::AdvRewardOverlayActivator& booster) {
    return *static_cast<S::HeadlessAdvBoosterOverlay*>(booster.Overlay());
  }

  // One asset for all boosters and the manager of a test, so their durations agree.
  std::shared_ptr<B::BoosterEffectData> effect = std::make_shared<B::BoosterEffectData>();
  Kordel::Script::RateUs::testing::RecordingPanelManager panels;
  FakeSkins skins;
  RecordingPlayer* player = nullptr;
};

// Follows two boosters in a row: the first uses up the gift and, with no manager around, ends its
// own effect; the second has to go through an ad.
TEST_F(BoostersTest, TheFirstSpeedUpIsFreeEvenOfflineAndTheNextAsksForAnAd) {
  hub->SetIsFirstSpeedUpBooster(true);
  adsManager.rewardedAds->ready = false;
  auto& first = Make<B::SpeedUpAdsBooster>("speed-1");
  first.OnBoosterTriggered(player);
  auto& popup = Popup(first);
  EXPECT_TRUE(popup.IsOpen());
  EXPECT_TRUE(popup.IsFree());
  EXPECT_TRUE(popup.AdsEnabled()) << "no ad is needed for a gift";
  EXPECT_EQ(popup.Title(), "Speed");
  EXPECT_EQ(popup.Description(), "SPEED 2X FOR 20 SEC");
  popup.PressAds();
  // The gift goes straight from the button to UseBooster without passing the ad presenter.
  EXPECT_TRUE(adsManager.rewardedShows.empty());
  EXPECT_EQ(player->calls, (std::vector<std::string>{"SetSpeed 2", "SetJumpSpeed 2"}));
  auto events = Names("activation_booster");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("Speed Up"), std::string::npos) << events[0];
  EXPECT_NE(events[0].find("speed-1"), std::string::npos) << events[0];
  // The free activation restarts the interstitial interval too, since that happens in UseBooster,
  // common to both ways.
  EXPECT_EQ(adsManager.intervalRestarts, 1);
  EXPECT_FALSE(first.GetGameObject().ActiveSelf());
  EXPECT_FALSE(hub->IsFirstSpeedUpBooster());
  // Without a speed-up manager the effect ends after its duration.
  StepSeconds(19.5);
  // At 19.5 s the 20 s effect still runs, so just the two setting calls are there; the next second
  // carries it past the end.
  EXPECT_EQ(player->calls.size(), 2u);
  StepSeconds(1);
  EXPECT_EQ(player->calls, (std::vector<std::string>{"SetSpeed 2", "SetJumpSpeed 2", "ResetSpeed", "ResetJumpSpeed 2"}));

  player->calls.clear();
  auto& second = Make<B::SpeedUpAdsBooster>("speed-2");
  second.OnBoosterTriggered(player);
  EXPECT_FALSE(Popup(second).IsFree());
  EXPECT_FALSE(Popup(second).AdsEnabled()) << "no rewarded ad ready";
  adsManager.rewardedAds->ready = true;
  // Readiness is read when the popup opens, so the ad becoming ready shows after another walk-in.
  // That reopening also replaces the first handlers, which is why one press shows one ad.
  second.OnBoosterTriggered(player);
  Popup(second).PressAds();
  EXPECT_EQ(adsManager.rewardedShows, (std::vector<std::string>{"Speed Up"}));
  // The ad being shown is not enough: the effect waits for the reward.
  EXPECT_TRUE(player->calls.empty());
  adsManager.Reward();
  EXPECT_EQ(player->calls, (std::vector<std::string>{"SetSpeed 2", "SetJumpSpeed 2"}));
}

// One booster goes through all three endings in turn, so each must also leave it fit for the next
// walk-in.
TEST_F(BoostersTest, AnOfferCancelledOrWhoseAdEndedWithoutRewardWaitsForTheNextWalkIn) {
  hub->SetIsFirstSpeedUpBooster(false);
  auto& booster = Make<B::DoubleJumpAdvBooster>();
  struct Case {
    const char* name;
    std::function<void()> end;
  };
  // The lambdas look the popup up when they run, after the walk-in has opened it.
  for (const Case& c : std::vector<Case>{{"cancel", [&] { Popup(booster).PressCancel(); }},
                                         {"load failure", [&] {
                                            Popup(booster).PressAds();
                                            adsManager.FailRewarded();
                                          }},
                                         {"closed early", [&] {
                                            Popup(booster).PressAds();
                                            adsManager.CloseRewardedEarly();
                                          }}}) {
    SCOPED_TRACE(c.name);
    // Stepping out first makes the next move a fresh entry; after the first case the player would
    // otherwise still be inside the trigger.
    MoveTo(*player, {0, 0, 0});
    MoveTo(*player, booster.GetGameObject().GetTransform().Position());
    ASSERT_TRUE(Popup(booster).IsOpen()) << "walking in opens the offer";
    c.end();
    // An early close ends the offer one frame later, in EndOfferAfterGrace, so the checks have to
    // wait for it.
    Steps(2);
    EXPECT_FALSE(booster.IsAdPending());
    // Runs an ad for another placement through the same presenter. A reward handler left over from
    // the booster's offer would fire here and switch double jump on.
    adsManager.rewarded.ShowAds("Other", false);
    adsManager.Reward();
    EXPECT_TRUE(player->calls.empty()) << "another placement's reward applies nothing";
    EXPECT_TRUE(booster.GetGameObject().ActiveSelf());
    EXPECT_TRUE(Names("activation_booster").empty());
  }
}

TEST_F(BoostersTest, EachKindAppliesItsEffect) {
  hub->SetIsFirstSpeedUpBooster(false);
  auto& point = platform::GameObject::Create("ZiplineStart");
  point.GetTransform().SetPosition({5, 6, 7});
  // Pairs the making of a booster with the check of its effect, so the shared loop can run the
  // same offer, press and reward for each kind.
  struct Case {
    const char* name;
    std::function<B::AdvBoosterBase&()> make;
    std::function<void()> check;
  };
  // Lives outside the table because one lambda fills it and another reads it later.
  platform::physics::BoxCollider* zipline = nullptr;
  const std::vector<Case> cases{
      {"double jump", [&]() -> B::AdvBoosterBase& { return Make<B::DoubleJumpAdvBooster>(); },
       [&] { EXPECT_EQ(player->calls, (std::vector<std::string>{"SetDoubleJump on"})); }},
      {"zipline",
       [&]() -> B::AdvBoosterBase& {
         auto& booster = Make<B::ZiplineAdvBooster>();
         zipline = &booster.GetGameObject().AddComponent<platform::physics::BoxCollider>();
         // Starts disabled so that the check proves the reward enabled it.
         zipline->SetEnabled(false);
         booster._zipline = platform::Ref<platform::physics::Collider>(zipline);
         booster._teleportPoint = platform::Ref<platform::Transform>(&point.GetTransform());
         return booster;
       },
       [&] {
         ASSERT_EQ(player->teleports.size(), 1u);
         EXPECT_EQ(player->teleports[0], (Vector3{5, 6, 7}));
         // The collider sits on the booster's own object, which is inactive by now; this reads the
         // component's own switch, which the reward set.
         EXPECT_TRUE(zipline->Enabled());
       }},
      {"skin to try",
       [&]() -> B::AdvBoosterBase& {
         auto& booster = Make<B::UnlockSkinAdvBooster>();
         booster._skin = "guid-1";
         return booster;
       },
       [&] { EXPECT_EQ(skins.calls, (std::vector<std::string>{"ApplyTemporarySkin guid-1"})); }},
      {"skin to keep",
       [&]() -> B::AdvBoosterBase& {
         auto& booster = Make<B::UnlockSkinAdvBooster>();
         booster._skin = "guid-1";
         booster._isPermanent = true;
         return booster;
       },
       [&] {
         EXPECT_EQ(skins.calls,
                   (std::vector<std::string>{"OpenSkin AdvBooster: Unlock Skin Permanent guid-1", "SetCurrentSkin guid-1"}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The player and the skins are shared by all cases, so their records are emptied to keep one
    // case's calls out of the next.
    player->calls.clear();
    player->teleports.clear();
    skins.calls.clear();
    auto& booster = c.make();
    booster.OnBoosterTriggered(player);
    Popup(booster).PressAds();
    adsManager.Reward();
    c.check();
    EXPECT_FALSE(booster.GetGameObject().ActiveSelf());
  }
}

TEST_F(BoostersTest, ASkinBoosterForAnOwnedSkinIsNotShownAndTheSkinNameArmsTheCloseReport) {
  skins.owned = {"owned"};
  auto& go = platform::GameObject::Create("Skin");
  // Built by hand instead of with Make, because ownership is checked in Start and Make has already
  // run it before a test can set _skin.
  go.SetActive(false);
  auto& owned = go.AddComponent<B::UnlockSkinAdvBooster>();
  owned._skin = "owned";
  owned.SetSkinManager(&skins);
  owned.Construct(adsManager, panels);
  go.SetActive(true);
  Steps(1);
  // Start ran the hook that found the skin unlocked and hid the object.
  EXPECT_FALSE(go.ActiveSelf());

  auto& other = Make<B::UnlockSkinAdvBooster>();
  // Can be set after Start, as the name is read at each walk-in.
  other._skinName = "Ninja";
  other.OnBoosterTriggered(player);
  EXPECT_EQ(Popup(other).AnalyticsDescription(), "Ninja");
}

TEST_F(BoostersTest, ABoosterWithNoPlayerIsNotUsedUpNorReported) {
  hub->SetIsFirstSpeedUpBooster(false);
  // Closes off the fallback: with nobody walking in either, TargetPlayer has no member to return.
  players->member = nullptr;
  auto& booster = Make<B::SpeedUpAdsBooster>();
  booster.ShowOverlay();  // the extend button of a widget: nobody walked in
  Popup(booster).PressAds();
  adsManager.Reward();
  // Still active, because UseBooster gave up before the deactivation; the missing event below
  // shows it also stopped before reporting.
  EXPECT_TRUE(booster.GetGameObject().ActiveSelf());
  EXPECT_TRUE(Names("activation_booster").empty());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Player is null"));
}

TEST_F(BoostersTest, ARespawnAfterWalkingInHandsTheBoosterToTheNewMember) {
  hub->SetIsFirstSpeedUpBooster(false);
  auto& booster = Make<B::DoubleJumpAdvBooster>();
  booster.OnBoosterTriggered(player);
  // The new member appears while the popup is open, between the walk-in and the press.
  auto& reborn = course.MakeMember<RecordingPlayer>("Reborn", true, {0, 0, 0});
  players->OnPlayerRespawned.Execute(&reborn);
  Popup(booster).PressAds();
  adsManager.Reward();
  // The reward goes to the member alive when it arrives, not to the one that opened the offer.
  EXPECT_TRUE(player->calls.empty());
  EXPECT_EQ(reborn.calls, (std::vector<std::string>{"SetDoubleJump on"}));
}

// Takes two boosters 5 s apart under one manager and checks that both effects end with the later
// countdown.
TEST_F(BoostersTest, TheSpeedUpManagerRestartsTheCountdownAndEndsEveryRunningSpeedUpTogether) {
  hub->SetIsFirstSpeedUpBooster(false);
  auto& one = Make<B::SpeedUpAdsBooster>("one");
  auto& two = Make<B::SpeedUpAdsBooster>("two");
  auto& fake = Make<B::SpeedUpAdsBooster>("extend");
  auto& go = platform::GameObject::Create("SpeedUps");
  auto& manager = go.AddComponent<B::SpeedUpBoosterManager>();
  manager._boosters = {platform::Ref<B::SpeedUpAdsBooster>(&one), platform::Ref<B::SpeedUpAdsBooster>(&two)};
  manager._fakeBooster = platform::Ref<B::SpeedUpAdsBooster>(&fake);
  manager._boosterEffectData = platform::AssetRef<B::BoosterEffectData>(effect);
  // After the three Make calls, since enabling a booster replaces the command that Init subscribes
  // to.
  manager.Init(&panels, player);
  auto* widget = static_cast<S::HeadlessBoosterEffectWindow*>(manager.EffectWindow());
  EXPECT_TRUE(widget->IsOpen());
  EXPECT_EQ(widget->Title(), "Speed");
  EXPECT_TRUE(widget->AdsButtonActive());

  one.OnBoosterTriggered(player);
  Popup(one).PressAds();
  adsManager.Reward();
  EXPECT_EQ(widget->TimerStarts(), 1);
  EXPECT_EQ(widget->Duration(), 20.0f);
  StepSeconds(5);
  two.OnBoosterTriggered(player);
  Popup(two).PressAds();
  adsManager.Reward();
  EXPECT_EQ(widget->TimerStarts(), 2);
  // Drops the setting calls of both activations, so whatever is recorded from here on comes from
  // an expiry.
  player->calls.clear();
  StepSeconds(15.5);  // 20.5 s after the first
  EXPECT_TRUE(player->calls.empty()) << "the first's expiry waits for the new countdown";
  // Now 25.5 s after the first and 20.5 s after the second, so the restarted 20 s countdown has
  // ended.
  StepSeconds(5);
  // Two pairs for one player, because each listed booster resets the member it sped up.
  EXPECT_EQ(player->calls, (std::vector<std::string>{"ResetSpeed", "ResetJumpSpeed 2", "ResetSpeed", "ResetJumpSpeed 2"}));

  // The widget's ad button offers the extension through the fake booster, for the current player.
  widget->PressAds();
  // The offer opens with no walk-in, so a reward would go to the player manager's member.
  EXPECT_TRUE(Popup(fake).IsOpen());
  manager.Dispose();
  EXPECT_FALSE(widget->IsOpen());
}

}  // namespace
}  // namespace climb::testing
