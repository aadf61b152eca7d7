/*
 * Drives the analytics module through a built garden scope and compares what the fixture's
 * recorder, custom, received. StartAnalytics starts the modules and then clears the record, so a
 * test that uses it sees just the events it causes itself, by publishing on the bus or by changing
 * coins. The start-order test builds the scope directly instead, because there the events sent
 * during the start are the subject. The last test removes the hub before the start and checks that
 * publishing does not throw.
 */
#include "garden/analytics/garden_analytics.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "garden/analytics/testing/garden_hub_fixture.h"
#include "garden/data/garden_data_module.h"
#include "garden/events/garden_analytics_events.h"
#include "garden/user/garden_user_controller.h"

namespace Torvel::MiniGame::Garden::Analytics {
namespace {

using Kordel::Script::Analytics::testing::Common;
using Kordel::Script::Analytics::testing::SentEvent;

// A module of the logic group that publishes as it starts, as the buildings and quests do.
class EarlyPublisher final : public IGardenModule {
 public:
  using InjectConstructor = platform::di::Constructor<GardenEventBus&>;
  explicit EarlyPublisher(GardenEventBus& bus) : _bus(&bus) {}
  platform::Routine InitializeAsync() override {
    // Both events go out before the first co_await, so a subscriber that starts after this module
    // has missed them.
    _bus->Publish(GardenBuildingActionAnalyticsEvent("bed-1", GardenBuildingType::Grow, GardenRarity::Common,
                                                     GardenBuildingActionType::Unlock));
    _bus->Publish(GardenBuildingQuestStartedAnalyticsEvent("board-1", "quest-1"));
    co_await platform::NextFrame{};
  }

 private:
  GardenEventBus* _bus;
};

class GardenAnalyticsTest : public Testing::GardenHubTest {
 protected:
  void StartAnalytics(std::vector<GardenModuleDeclaration> others = {}) {
    others.push_back(Shipped<GardenAnalyticsModule>());
    StartGarden(std::move(others));
    // Modules may publish while they start, for instance coin changes; those must not be taken for
    // the test's own events.
    ClearEvents();
  }
  std::optional<SentEvent> Last() const {
    // With nothing recorded the comparison fails as a plain mismatch; back() on an empty list
    // would be undefined.
    if (custom->events.empty()) return std::nullopt;
    return custom->events.back();
  }
};

TEST_F(GardenAnalyticsTest, TheTwelveEventsReachTheHubWithTheirKeysInOrder) {
  StartAnalytics();
  struct Case {
    std::function<void(GardenEventBus&)> publish;
    SentEvent expected;
  };
  using Grow = GardenBuildingGrowingAnalyticsEvent;
  // Each case pairs one publish with the event name and the event's own pairs as JSON text, which
  // Common completes.
  const std::vector<Case> cases = {
      {[](auto& bus) { bus.Publish(GardenCoinsChangedAnalyticsEvent(40, 15)); },
       {"garden_coins_changed", Common(R"("total_count":40,"count":15,"operation":"add")")}},
      {[](auto& bus) {
         // Enumerations are expected as their numbers: BuySeed is 1 and Buy is 1, so renumbering a
         // member breaks this case.
         bus.Publish(GardenBuildingActionAnalyticsEvent("shop-2", GardenBuildingType::BuySeed, GardenRarity::Rare,
                                                        GardenBuildingActionType::Buy));
       },
       {"garden_building_action", Common(R"("building_id":"shop-2","type":1,"rarity":1,"action":1)")}},
      {[](auto& bus) { bus.Publish(GardenBuildingSellAnalyticsEvent("sell", 33, {"plant-a", "plant-b"})); },
       {"garden_building_sell_plant", Common(R"("building_id":"sell","coins":33,"items_ids":"plant-a,plant-b")")}},
      {[](auto& bus) { bus.Publish(GardenBuildingBuySeedAnalyticsEvent("shop-1", 5, "seed-a")); },
       {"garden_building_buy_seed", Common(R"("building_id":"shop-1","coins":5,"item_id":"seed-a")")}},
      {[](auto& bus) { bus.Publish(GardenBuildingQuestStartedAnalyticsEvent("board", "quest-7")); },
       {"garden_building_quest_started", Common(R"("building_id":"board","quest_id":"quest-7")")}},
      {[](auto& bus) { bus.Publish(GardenBuildingQuestCompletedAnalyticsEvent("board", "quest-7")); },
       {"garden_building_quest_completed", Common(R"("building_id":"board","quest_id":"quest-7")")}},
      {[](auto& bus) { bus.Publish(GardenBuildingQuestEndedAnalyticsEvent("board", "quest-7", true)); },
       {"garden_building_quest_ended", Common(R"("building_id":"board","quest_id":"quest-7","is_completed":true)")}},
      {[](auto& bus) { bus.Publish(GardenBuildingQuestPutAnalyticsEvent("board", "quest-7", "plant-a", 2)); },
       {"garden_building_quest_put_goals",
        Common(R"("building_id":"board","quest_id":"quest-7","item_id":"plant-a","count":2)")}},
      {[](auto& bus) { bus.Publish(GardenBuildingQuestUpdateAnalyticsEvent("board", "quest-7", 10)); },
       {"garden_building_quest_updated", Common(R"("building_id":"board","quest_id":"quest-7","price":10)")}},
      {[](auto& bus) { bus.Publish(Grow::GrowPlant("bed", 1, GardenRarity::Epic, "seed-b")); },
       {"garden_building_grow_plant", Common(R"("building_id":"bed","box_index":1,"rarity":2,"item_id":"seed-b")")}},
      {[](auto& bus) { bus.Publish(Grow::WaterPlant("bed", 0, GardenRarity::Common)); },
       {"garden_building_water_plant", Common(R"("building_id":"bed","box_index":0,"rarity":0)")}},
      {[](auto& bus) { bus.Publish(Grow::HarvestPlant("bed", 2, GardenRarity::Rare, "harvest-gold", 3)); },
       {"garden_building_harvested_plant",
        Common(R"("building_id":"bed","box_index":2,"rarity":1,"harvested_id":"harvest-gold","count":3)")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected.name);
    const std::size_t before = custom->events.size();
    c.publish(Bus());
    // Exactly one more event: a lost subscription gives none and a doubled one gives two. The
    // assertion is fatal so that back() below is never read from an empty list.
    ASSERT_EQ(custom->events.size(), before + 1);
    EXPECT_EQ(custom->events.back(), c.expected);
  }
}

TEST_F(GardenAnalyticsTest, CoinChangesReportTheBalanceTheSizeAndTheDirection) {
  config->DataModuleSettings.CoinsStartCount = 25;
  StartAnalytics({Shipped<GardenDataModule>(), Shipped<GardenUserModule>()});
  auto& user = garden->Resolve<GardenUserController>();
  // From 25 coins, removing 10 leaves 15. The count is the size of the change without a sign, and
  // the operation carries the direction.
  user.RemoveCoins(10);
  EXPECT_EQ(Last(), (SentEvent{"garden_coins_changed", Common(R"("total_count":15,"count":10,"operation":"remove")")}));
  // A change of zero is still reported: the balance stays at 15, the count is 0 and the operation
  // reads "remove", not "add".
  user.AddCoins(0);
  EXPECT_EQ(Last(), (SentEvent{"garden_coins_changed", Common(R"("total_count":15,"count":0,"operation":"remove")")}));
}

TEST_F(GardenAnalyticsTest, EventsOfTheLaterModulesStartsArriveAfterTheGardenBecameTheCoreScene) {
  // The hub begins in another context, so "Core/Garden" in the results can only come from the
  // garden's start.
  hub->GameType = "Menu";
  hub->SetMetaScene();
  std::vector<std::string> seen;
  // The context is read at the moment of sending; looking at the hub after the start could not
  // show which came first.
  custom->onEvent = [&](std::string_view name, const auto&) {
    seen.push_back(std::string(name) + " in " + hub->GameType.value_or("-") + "/" + std::string(hub->CurrentMapName()));
  };
  // The publisher stands first in the list, so its events are seen only if the start order follows
  // the groups and not the list.
  StartGarden({DeclareGardenModule<EarlyPublisher>({.Group = GardenModuleGroup::Logic}),
               Shipped<GardenAnalyticsModule>()});
  EXPECT_EQ(seen, (std::vector<std::string>{"garden_building_action in Core/Garden",
                                            "garden_building_quest_started in Core/Garden"}));
  // Compares the map object itself, not just its name.
  EXPECT_EQ(hub->CurrentMap(), map);
}

TEST_F(GardenAnalyticsTest, ARestartForwardsEachEventOnce) {
  StartAnalytics({Shipped<GardenDataModule>()});
  Run(garden->Resolve<GardenModulesManager>().RestartAsync());
  ClearEvents();
  Bus().Publish(GardenBuildingQuestCompletedAnalyticsEvent("board", "quest-1"));
  // Comparing the whole list catches both failures: a subscription left from the first controller
  // would show the name twice, and one lost in the restart would leave the list empty.
  EXPECT_EQ(custom->Names(), std::vector<std::string>{"garden_building_quest_completed"});
}

TEST_F(GardenAnalyticsTest, WithoutAHubEventsAreDroppedAndTheGardenGoesOn) {
  DestroyRun();
  MakeRun();
  // The hub is destroyed at once, before the garden starts, so both Initialize and the later
  // forwarding have to manage without it.
  platform::Object::DestroyNow(hub->GetGameObject());
  hub = nullptr;
  StartAnalytics();
  EXPECT_NO_THROW(Bus().Publish(GardenCoinsChangedAnalyticsEvent(1, 1)));
}

}  // namespace
}  // namespace Torvel::MiniGame::Garden::Analytics
