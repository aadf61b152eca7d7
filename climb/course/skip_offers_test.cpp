// Skip offers after falls, the course's interstitial interval, coffee breaks and the no-ads offer.
#include <gtest/gtest.h>

#include "characters/carry/light_carry_manager.h"
#include "climb/testing/climb_session_fixture.h"
#include "foundation/account/ascendo_data_provider.h"
#include "platform/core/log.h"

namespace climb::testing {
namespace {

namespace S = A::Screens;

// Stands in for the shop: it knows the one offer "noads", which a test can switch off, and keeps
// opened offers as "sku: description" strings.
class FakeOffers final : public Kordel::Script::Meta::IOfferController {
 public:
  bool active = true;
  std::vector<std::string> opened;
  bool IsOfferActive(const std::string& sku) override { return active && sku == "noads"; }
  void InvokeOpenOffer(const std::string& sku, const std::string& description) override {
    opened.push_back(sku + ": " + description);
  }
};

class SkipOffersTest : public ClimbSessionFixture {
 protected:
  // A course of `count` challenges started at save point 1 with the player standing on it.
  A::AscendoLocation& Started(int count = 5, ScriptedAdsManager* ads = nullptr, const std::function<void()>& tweak = {}) {
    // A stored id from an earlier row would make the run resume further on instead of at save
    // point 1.
    Record().CurrentAscendoChallengeId = 0;  // a fresh run
    auto& location = course.Course(count, &currencies);
    // Runs between building the course and Initialize, so a tweak can reach the challenges and its
    // changes are in place when the location sets itself up.
    if (tweak) tweak();
    location._noAdsSku = "noads";
    location.SetOfferController(&offers);
    location.SetRunData(&runData);
    player = &Player(course.SavePointCentre(1));
    // Without a manager of its own the run uses the fixture's adsManager. The location keeps
    // working with the one given here, so it must outlive the run.
    location.Initialize(account.get(), nullptr, players, ads ? ads : &adsManager);
    hud = location.GetScreens()->StandIn<S::IGameWindowAscendo>();
    popup = location.GetScreens()->StandIn<S::ISkipLocationOverlay>();
    noAds = location.GetScreens()->StandIn<S::INoAdsOfferOverlay>();
    Steps(2);
    return location;
  }
  // The course goes, for the next row of a table.
  void EndRun(A::AscendoLocation& location) {
    // The location is disposed while its object and the player still exist. The builder is then
    // replaced, as its lists still point at the old course, and the step lets the destruction take
    // effect before the next row builds.
    location.Dispose();
    platform::Object::Destroy(&location.GetGameObject());
    platform::Object::Destroy(&player->GetGameObject());
    course = CourseBuilder{};
    Steps(1);
  }
  // Interstitials requested earlier in the run, closed again.
  static void EarlierInterstitials(ScriptedAdsManager& ads, int count) {
    // Each request is closed before the next. Clearing the list afterwards leaves the later
    // comparison with the shows of the run itself, while the manager has still seen the requests.
    for (int i = 0; i < count; ++i) {
      ads.interstitial.ShowAds("Earlier", true);
      ads.CloseInterstitial();
    }
    ads.interstitialShows.clear();
  }

  FakeOffers offers;
  Kordel::Script::Core::Ascendo::AscendoDataProvider runData;
  FakeMember* player = nullptr;
  S::HeadlessGameWindowAscendo* hud = nullptr;
  S::HeadlessSkipLocationOverlay* popup = nullptr;
  S::HeadlessNoAdsOfferOverlay* noAds = nullptr;
};

TEST_F(SkipOffersTest, TheSkipButtonComesAtTheSecondFallAndThePopupAtEveryFifthRespawn) {
  Started();
  struct Step {
    int fall;
    bool button;
    bool popup;
  };
  // The button appears from the second fall on and stays; the popup needs the fifth. Little time
  // passes in these falls, so no due interstitial opens it sooner.
  for (const Step step : {Step{1, false, false}, Step{2, true, false}, Step{3, true, false}, Step{4, true, false},
                          Step{5, true, true}}) {
    Fall(*player);
    EXPECT_EQ(hud->SkipShown(), step.button) << "fall " << step.fall;
    EXPECT_EQ(popup->IsOpen(), step.popup) << "fall " << step.fall;
  }
  // Enabled only while a rewarded ad is ready.
  EXPECT_TRUE(hud->SkipEnabled());
  // Readiness is changed first and the load event raised after it, because the event is what makes
  // the button look at the flag again.
  adsManager.rewardedAds->ready = false;
  adsManager.rewardedAds->OnAdsLoad.Execute();
  EXPECT_FALSE(hud->SkipEnabled());
  // A new save point hides the button.
  MoveTo(*player, course.SavePointCentre(2));
  EXPECT_FALSE(hud->SkipShown());
}

TEST_F(SkipOffersTest, CarSectionsTheFinishAndAMissingInterstitialPresenterOfferNoSkip) {
  struct Case {
    const char* name;
    int carChallenge;  // 0: none
    int standOn;
    bool interstitialPresenter;
    bool popup;  // the fifth fall's popup needs no interstitial presenter
  };
  // The course has three challenges, so standing on 2 puts the finish, 3, next. The last row parts
  // the two offers: the button is withheld, the popup still comes.
  for (const Case c : {Case{"current is a car", 1, 1, true, false}, Case{"next is a car", 2, 1, true, false},
                       Case{"next is the finish", 0, 2, true, false},
                       Case{"no interstitial presenter", 0, 1, false, true}}) {
    SCOPED_TRACE(c.name);
    adsManager.withInterstitial = c.interstitialPresenter;
    // The row that stands on 2 leaves 2 in the record, and the next row has to begin at 1 again.
    Record().CurrentAscendoChallengeId = 0;
    auto& location = course.Course(3, &currencies);
    if (c.carChallenge) course.challenges[static_cast<std::size_t>(c.carChallenge - 1)]->_isCarChallenge = true;
    player = &Player(course.SavePointCentre(1));
    location.Initialize(account.get(), nullptr, players, &adsManager);
    location.TeleportPlayerOnLevel(c.standOn, player);
    Steps(2);
    // Five falls pass both thresholds, the second for the button and the fifth for the popup, so
    // an absent offer is due to the case and not to too few falls.
    for (int i = 0; i < 5; ++i) Fall(*player);
    EXPECT_FALSE(location.GetScreens()->StandIn<S::IGameWindowAscendo>()->SkipShown());
    EXPECT_EQ(location.GetScreens()->StandIn<S::ISkipLocationOverlay>()->IsOpen(), c.popup);
    EndRun(location);
  }
}

TEST_F(SkipOffersTest, TheIntervalEndsAfterSixtySecondsAndRestartsOnEveryInterstitialEndAndSkip) {
  auto& location = Started();
  EXPECT_FALSE(location.CanShowInterstitial());
  // 59.9 s is still inside the interval; the 0.2 s after it make 60.1 s and cross the limit.
  StepSeconds(59.9);
  EXPECT_FALSE(location.CanShowInterstitial());
  StepSeconds(0.2);
  EXPECT_TRUE(location.CanShowInterstitial());
  adsManager.interstitialAds->ready = false;
  EXPECT_FALSE(location.CanShowInterstitial()) << "due needs an ad ready";
  adsManager.interstitialAds->ready = true;

  struct Restart {
    const char* name;
    std::function<void()> run;
  };
  // The three events run one after the other on the same course, so each row also shows that the
  // interval can run out again after the previous restart.
  for (const Restart& r : std::vector<Restart>{
           {"an interstitial closes", [&] { adsManager.CloseInterstitial(); }},
           {"an interstitial fails", [&] { adsManager.interstitialAds->OnAdsLoadFail.Execute(); }},
           {"a skip", [&] { location.SkipLocation(); }}}) {
    SCOPED_TRACE(r.name);
    // The previous row left 30 s on the interval, so this makes it due in any case. After the
    // restart another 30 s stay below sixty; without one they would add up to at least 91 s and
    // the last check would fail.
    StepSeconds(61);
    ASSERT_TRUE(location.CanShowInterstitial());
    r.run();
    EXPECT_FALSE(location.CanShowInterstitial());
    StepSeconds(30);
    EXPECT_FALSE(location.CanShowInterstitial());
  }
}

TEST_F(SkipOffersTest, APopupWhileAnInterstitialIsDueSkipsOnRewardOrShowsTheCanceledInterstitial) {
  auto& location = Started();
  // Past the interval, so the very first fall opens the popup that otherwise waits for the fifth.
  StepSeconds(61);
  Fall(*player);
  ASSERT_TRUE(popup->IsOpen()) << "opened because an interstitial is due";
  popup->Answer(false);
  EXPECT_EQ(adsManager.interstitialShows, (std::vector<std::string>{"SkipLocation pop up canceled"}));
  // Closing the interstitial restarts the course's interval, which is why another 61 s must pass
  // before the next fall can open the popup for the same reason.
  adsManager.CloseInterstitial();

  StepSeconds(61);
  Fall(*player);
  ASSERT_TRUE(popup->IsOpen());
  // Leaves the skip below as the one event that Names can find.
  ClearEvents();
  popup->Answer(true);
  EXPECT_EQ(adsManager.rewardedShows, (std::vector<std::string>{"SkipLocation"}));
  // The request stays pending from showing the ad until its outcome; the teleport to save point 2
  // comes with the reward, not with the answer.
  EXPECT_TRUE(location.IsSkipPending());
  adsManager.Reward();
  EXPECT_FALSE(location.IsSkipPending());
  EXPECT_EQ(adsManager.intervalRestarts, 1) << "the ads manager's interval";
  EXPECT_FALSE(location.CanShowInterstitial()) << "the course's interval";
  EXPECT_EQ(player->GetGameObject().GetTransform().Position(), course.Spawn(2));
  auto skips = Names("skip_location");
  ASSERT_EQ(skips.size(), 1u);
  EXPECT_NE(skips[0].find("\"map_name\":\"Forest\""), std::string::npos) << skips[0];
  EXPECT_NE(skips[0].find(":1"), std::string::npos) << "from save point 1: " << skips[0];
  // The skip writes nothing; the save point records itself when the player stands in it.
  Steps(2);
  EXPECT_EQ(location.CurrentSavePointInfo().Id, 2);
  EXPECT_EQ(Record().CurrentAscendoChallengeId, 2);
}

TEST_F(SkipOffersTest, ASkipAdEndedWithoutRewardEndsTheRequestAndKeepsTheFallCount) {
  auto& location = Started();
  struct Case {
    const char* name;
    std::function<void()> end;
  };
  for (const Case& c : std::vector<Case>{{"load failure", [&] { adsManager.FailRewarded(); }},
                                         {"closed early", [&] { adsManager.CloseRewardedEarly(); }}}) {
    SCOPED_TRACE(c.name);
    // The first row ends with five falls. Starting again from 0 makes the second fall show the
    // button in this row too.
    location.SetPlayerFallCount(0);
    Fall(*player);
    Fall(*player);
    ASSERT_TRUE(hud->SkipShown());
    hud->OnSkipButtonClick().Execute();
    EXPECT_FALSE(hud->SkipShown());
    ASSERT_TRUE(location.IsSkipPending());
    c.end();
    Steps(2);
    EXPECT_FALSE(location.IsSkipPending());
    EXPECT_EQ(location.PlayerFallCount(), 2);
    // A later reward of another placement does not skip.
    adsManager.rewarded.ShowAds("Speed Up", false);
    adsManager.Reward();
    EXPECT_EQ(player->GetGameObject().GetTransform().Position(), course.Spawn(1));
    // The count goes on: the fifth fall still opens the popup.
    Fall(*player);
    // Two falls before the ad and three after it make five, so the popup opens only if the failed
    // request left the count alone.
    Fall(*player);
    Fall(*player);
    EXPECT_TRUE(popup->IsOpen());
    // Closed here so that the next row cannot find a popup left open by this one.
    popup->Close();
  }
}

TEST_F(SkipOffersTest, ASkipDuringTheFallDelayIsNotUndoneByTheRespawn) {
  // Set before the run starts, so that the location is initialized without a rewarded presenter.
  adsManager.withRewarded = false;
  auto& location = Started();
  MoveTo(*player, {0, -20, 0});
  EXPECT_TRUE(location.IsPending(player));
  location.ClickSkipHudButton();  // without a rewarded presenter: at once
  // Outlasts the one-second fall delay. A respawn that still went through would have put the
  // player back at save point 1.
  StepSeconds(1.5);
  EXPECT_EQ(player->GetGameObject().GetTransform().Position(), course.Spawn(2));
}

// A skip drops what the player carries before it teleports the player on.
TEST_F(SkipOffersTest, ASkipDropsTheCarriedItem) {
  adsManager.withRewarded = false;
  auto& location = Started();
  platform::LogCapture logs(true);  // the carry manager has no kit input here
  auto& carry = player->GetGameObject().AddComponent<Kordel::Script::Core::Carry::LightCarryManager>();
  // The fake member hands out this manager, which is how the skip reaches the carried item.
  player->carry = &carry;
  auto& box = GameObject::Create("Box");
  box.AddComponent<Kordel::Script::Core::Carry::CarryableItem>();
  carry.StartCarry(box);
  ASSERT_TRUE(carry.IsCarrying());
  // The reference turns empty when its object is destroyed, so it can be checked after the skip,
  // where the plain reference to the box could not.
  platform::Ref<GameObject> item(&box);
  location.SkipLocation();
  Steps(1);
  EXPECT_FALSE(carry.IsCarrying());
  EXPECT_FALSE(item);
  EXPECT_EQ(player->GetGameObject().GetTransform().Position(), course.Spawn(2));
}

TEST_F(SkipOffersTest, CoffeeBreaksAfterSavePointsAndTheNoAdsOfferInPlaceOfOne) {
  struct Case {
    const char* name;
    int earlier;  // interstitials requested before
    bool offerActive;
    bool offerShownBefore;
    std::optional<bool> bought;  // the offer's answer
    std::vector<std::string> shows;
    int offers;
  };
  // With two earlier requests the offer opens, provided it is active and not yet shown in this
  // run; with none or three it does not. Declining brings the coffee break after all, buying
  // leaves the list empty. Rows without an answer are those where no offer opens.
  const std::vector<Case> cases{
      {"plain coffee break", 0, true, false, std::nullopt, {"CoffeeBreak"}, 0},
      {"offer declined", 2, true, false, false, {"CoffeeBreak"}, 1},
      {"offer bought", 2, true, false, true, {}, 0 + 1},
      {"offer not active", 2, false, false, std::nullopt, {"CoffeeBreak"}, 0},
      {"third interstitial", 3, true, false, std::nullopt, {"CoffeeBreak"}, 0},
      {"offer already shown this run", 2, true, true, std::nullopt, {"CoffeeBreak"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedAdsManager ads;  // the run's interstitial count starts anew
    EarlierInterstitials(ads, c.earlier);
    offers.active = c.offerActive;
    // The offers and the run data outlive the course, so what one row opened or marked as shown is
    // reset here.
    offers.opened.clear();
    runData.NoAdsOfferShown = c.offerShownBefore;
    auto& location = Started(5, &ads);
    // The interval must have run out, or save point 2 would bring neither a break nor an offer.
    StepSeconds(61);
    MoveTo(*player, course.SavePointCentre(2));
    EXPECT_EQ(static_cast<int>(offers.opened.size()), c.offers);
    if (c.offers) {
      EXPECT_EQ(offers.opened[0], "noads: before second interstitial ad show");
      EXPECT_TRUE(adsManager.interstitialShows.empty()) << "the offer takes the interstitial's place";
    }
    // The offer holds back the interstitial until it is answered, so the shows are compared after
    // this call.
    if (c.bought) noAds->CloseOffer(*c.bought);
    EXPECT_EQ(ads.interstitialShows, c.shows);
    EXPECT_GE(player->stops, 1) << "the player stops for the break or the offer";
    // Ends the run while ads still exists: the location was given a pointer to it, and it goes out
    // of scope with this row.
    EndRun(location);
  }
}

TEST_F(SkipOffersTest, ASavePointThatIgnoresAdsShowsNoCoffeeBreakEvenWhenDue) {
  Started(5, nullptr, [this] { course.challenges[1]->_ignoreAdv = true; });
  StepSeconds(61);
  MoveTo(*player, course.SavePointCentre(2));
  EXPECT_TRUE(adsManager.interstitialShows.empty());
  // No time is waited for in between, so the interval was still due after save point 2. That this
  // one shows the break proves that the flag held the other back and that passing it did not
  // restart the interval.
  MoveTo(*player, course.SavePointCentre(3));
  EXPECT_EQ(adsManager.interstitialShows, (std::vector<std::string>{"CoffeeBreak"}));
}

}  // namespace
}  // namespace climb::testing
