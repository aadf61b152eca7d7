#include "garden/ads/garden_advertisement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garden/analytics/testing/garden_hub_fixture.h"
#include "garden/events/garden_events.h"

namespace Torvel::MiniGame::Garden {
namespace {

using Show = Kordel::Script::Analytics::testing::FakePresenter::Show;

TEST(GardenAdvertisementUtilsTest, EveryPlacementHasItsTextAndAnyOtherNumberIsPlacement) {
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "placement"},
      {1, "Garden__Interact_QuestPut"},
      {2, "Garden__Interact_QuestUpdate"},
      {3, "Garden__Interact_Grow"},
      {4, "Garden__Interact_Buy"},
      {5, "Garden__Interact_Sell"},
      {6, "placement"},
      {-1, "placement"},
  };
  for (const auto& [number, text] : cases)
    EXPECT_EQ(GardenAdvertisementUtils::ToText(static_cast<GardenAdvertisementPlacement>(number)), text) << number;
}

class GardenAdvertisementTest : public Testing::GardenHubTest {
 protected:
  void StartAds() { StartGarden({Shipped<GardenAdvertisementModule>()}); }
  void Interact(int type) {
    Bus().Publish(GardenBuildingInteractEvent("shop-1", static_cast<GardenBuildingInteractType>(type)));
  }
};

TEST_F(GardenAdvertisementTest, EachFinishedInteractionAsksForOneInterstitialNamedAfterIt) {
  StartAds();
  for (int type : {5, 4, 3, 2, 1, 0, 9}) Interact(type);
  EXPECT_EQ(ads.interstitial.shows,
            (std::vector<Show>{{"Garden__Interact_Sell", false},
                               {"Garden__Interact_Buy", false},
                               {"Garden__Interact_Grow", false},
                               {"Garden__Interact_QuestUpdate", false},
                               {"Garden__Interact_QuestPut", false},
                               {"placement", false},
                               {"placement", false}}));
  EXPECT_TRUE(ads.rewarded.shows.empty());
}

TEST_F(GardenAdvertisementTest, AMissingPresenterIsSkippedAndTakenOnceTheAdsAreReady) {
  ads.ready = false;
  StartAds();
  Interact(5);
  EXPECT_TRUE(ads.interstitial.shows.empty());
  ads.ready = true;
  Interact(4);
  EXPECT_EQ(ads.interstitial.shows, (std::vector<Show>{{"Garden__Interact_Buy", false}}));
}

TEST_F(GardenAdvertisementTest, WithoutAnAdsManagerTheGardenStartsAndInteractionsGoOn) {
  withAdsManager = false;
  StartAds();
  EXPECT_NO_THROW(Interact(5));
}

TEST_F(GardenAdvertisementTest, AFailingRequestIsLoggedAndNeverReachesThePublisher) {
  StartAds();
  ads.interstitial.throwOnShow = true;
  EXPECT_NO_THROW(Interact(3));
  EXPECT_TRUE(log.Contains("[Garden] Interstitial request failed: ads SDK down"));
  ads.interstitial.throwOnShow = false;
  Interact(3);
  EXPECT_EQ(ads.interstitial.shows.size(), 2u);
}

TEST_F(GardenAdvertisementTest, AReleasedModuleAsksForNothingAndARestartAsksOncePerInteraction) {
  StartAds();
  Run(garden->Resolve<GardenModulesManager>().ReleaseAsync());
  Interact(5);
  EXPECT_TRUE(ads.interstitial.shows.empty());
  Run(garden->Resolve<GardenModulesManager>().InitializeAsync(true));
  Interact(5);
  EXPECT_EQ(ads.interstitial.shows.size(), 1u);
}

}  // namespace
}  // namespace Torvel::MiniGame::Garden
