/*
 * Checks the rules of a single quest without a board or a quests controller: handing in items,
 * completing, counting down and paying for a refresh. Each test builds a quest from an info and a
 * saved-style record, then drives it through the fixture's clock, player and host. Expectations
 * cover both the live values and the record, since a resumed quest starts from the record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "garden/quests/garden_quest.h"
#include "garden/quests/testing/garden_quest_fixture.h"

namespace Torvel::MiniGame::Garden {
namespace {

class GardenQuestTest : public Testing::GardenQuestFixture {
 protected:
  // Gives each quest a timer of its own, so two quests in one test do not share a countdown.
  // Initialize must come before use, as it supplies the record.
  std::shared_ptr<GardenQuest> Make(std::shared_ptr<GardenQuestInfo> info, std::shared_ptr<GardenQuestData> record) {
    auto quest = std::make_shared<GardenQuest>(user, data, std::make_shared<GardenTimer>(host), std::move(info));
    quest->Initialize(std::move(record));
    return quest;
  }
  // Starts from the default record and overwrites the named goals, so goals left out stay at 0.
  std::shared_ptr<GardenQuestData> Record(const GardenQuestInfo& info, std::map<std::string, int> collected = {}) {
    auto record = GardenQuestData::Default(info, "board-1");
    for (const auto& [id, count] : collected) record->CollectedItems[id] = count;
    return record;
  }
  GardenItemModel Stack(const std::shared_ptr<GardenItemInfo>& item, int count) {
    return GardenItemModel(item, std::make_shared<GardenItemData>(GardenItemData{item->Guid(), count}));
  }
};

TEST_F(GardenQuestTest, ADefaultRecordHasTheFullLifetimeAndEveryGoalAtZero) {
  auto info = Testing::MakeQuest("quest-a", {{tomato, 5}, {carrot, 3}}, 90);
  auto record = GardenQuestData::Default(*info, "board-1");
  EXPECT_EQ(record->Id, "quest-a");
  EXPECT_EQ(record->BuildingId, "board-1");
  EXPECT_EQ(record->Time, 90);
  EXPECT_EQ(record->TimeUpdateAt, clock->UtcNow());
  EXPECT_EQ(record->CollectedItems, (std::map<std::string, int>{{kTomato, 0}, {kCarrot, 0}}));
  EXPECT_FALSE(record->RewardsPaid);
}

// Each case checks that units are conserved: what leaves the stack arrives in the goal and in the
// record. With 3 of 5 done and 7 offered, 2 are taken and 5 stay in the stack.
TEST_F(GardenQuestTest, HandingInTakesUnitsUpToTheGoalAndReportsHowManyItTook) {
  struct Case {
    const char* name;
    int collected;  // of the goal of 5 tomatoes
    int stack;
    int offered;
    bool tomatoes;  // else carrots, which no goal asks for
    int taken;
  };
  // An offer of -1 stands for the whole stack. An offer larger than the stack, 3 out of 2, is
  // refused outright instead of being cut down to 2.
  const Case cases[] = {
      {"offered 7 with 3 done", 3, 7, 7, true, 2},
      {"the whole stack", 3, 7, -1, true, 2},
      {"part of the stack", 0, 7, 4, true, 4},
      {"more than the stack holds", 0, 2, 3, true, 0},
      {"nothing offered", 0, 2, 0, true, 0},
      {"the goal already full", 5, 2, 2, true, 0},
      {"no goal for the item", 0, 2, 2, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto info = Testing::MakeQuest("quest-a", {{tomato, 5}});
    auto quest = Make(info, Record(*info, {{kTomato, c.collected}}));
    GardenItemModel stack = Stack(c.tomatoes ? tomato : carrot, c.stack);
    EXPECT_EQ(quest->TryPut(stack, c.offered), c.taken);
    EXPECT_EQ(stack.CountValue(), c.stack - c.taken);
    EXPECT_EQ(quest->Goals()[0]->Count().Value(), c.collected + c.taken);
    EXPECT_EQ(quest->Data().CollectedItems.at(kTomato), c.collected + c.taken);
  }
}

// Carrots begin at 1 of 1, so tomatoes decide the result: the first unit leaves them at 1 of 2,
// and the second fills the last open goal.
TEST_F(GardenQuestTest, TheLastUnitOfTheLastGoalCompletesTheQuest) {
  auto info = Testing::MakeQuest("quest-a", {{tomato, 2}, {carrot, 1}});
  auto quest = Make(info, Record(*info, {{kCarrot, 1}}));
  EXPECT_FALSE(quest->IsCompleted().Value());
  EXPECT_TRUE(quest->Goals()[1]->IsCompleted().Value());
  GardenItemModel tomatoes = Stack(tomato, 5);
  EXPECT_EQ(quest->TryPut(tomatoes, 1), 1);
  EXPECT_FALSE(quest->IsCompleted().Value());
  EXPECT_EQ(quest->TryPut(tomatoes, 1), 1);
  EXPECT_TRUE(quest->IsCompleted().Value());

  // Resumed with every goal filled, and a quest whose goals ask for nothing, start completed.
  EXPECT_TRUE(Make(info, Record(*info, {{kTomato, 2}, {kCarrot, 1}}))->IsCompleted().Value());
  // A goal of 0 is met by a collected count of 0, so the quest is complete without any hand-in.
  auto empty = Testing::MakeQuest("quest-b", {{tomato, 0}});
  EXPECT_TRUE(Make(empty, Record(*empty))->IsCompleted().Value());
}

TEST_F(GardenQuestTest, TheLifetimeCountsDownInWholeSecondsAndEndsOnce) {
  auto info = Testing::MakeQuest("quest-a", {{tomato, 5}}, 5);
  auto quest = Make(info, Record(*info));
  int ends = 0;
  quest->OnEnd().Subscribe([&](GardenQuest* ended) {
    EXPECT_EQ(ended, quest.get());
    ++ends;
  });
  quest->Start();
  // The timer takes its first second at the start.
  EXPECT_EQ(quest->Time().Value(), 4);
  // Two more ticks bring 4 down to 2, and the record follows with its time stamp.
  Play(2);
  EXPECT_EQ(quest->Time().Value(), 2);
  EXPECT_EQ(quest->Data().Time, 2);
  EXPECT_EQ(quest->Data().TimeUpdateAt, clock->UtcNow());
  Play(3);
  EXPECT_EQ(ends, 1);
  // Runs on past zero to show that the end is not raised a second time.
  Play(2);
  EXPECT_EQ(ends, 1);
}

TEST_F(GardenQuestTest, TimeInTheBackgroundIsCreditedAndAClockSetBackLengthensNothing) {
  auto info = Testing::MakeQuest("quest-a", {{tomato, 5}}, 100);
  auto quest = Make(info, Record(*info));
  int ends = 0;
  quest->OnEnd().Subscribe([&](GardenQuest*) { ++ends; });
  quest->Start();
  Play(9);
  EXPECT_EQ(quest->Time().Value(), 90);

  // 90 seconds remain, 40 pass in the background and 1 in play, which leaves 49.
  Away(40);
  Play(1);
  EXPECT_EQ(quest->Time().Value(), 49);
  EXPECT_EQ(quest->Data().Time, 49);

  // The clock jumps back an hour, yet the two ticks still take one second each, from 49 to 47.
  clock->SetUtcNow(clock->UtcNow() - platform::TimeSpan::FromSeconds(3600));
  Play(2);
  EXPECT_EQ(quest->Time().Value(), 47);

  // The absence exceeds the 47 seconds left, so the next tick ends the quest, once.
  Away(300);
  Play(1);
  EXPECT_EQ(ends, 1);
}

// The price is 60 and 40 coins remain afterwards, so the player began with 100. The refresh raises
// the same end event as an expired lifetime.
TEST_F(GardenQuestTest, ARefreshChargesThePriceAndEndsTheQuestOnce) {
  auto info = Testing::MakeQuest("quest-a", {{tomato, 5}}, 10, 60);
  auto quest = Make(info, Record(*info));
  int ends = 0;
  quest->OnEnd().Subscribe([&](GardenQuest*) { ++ends; });
  quest->Start();
  EXPECT_TRUE(quest->TryUpdate());
  EXPECT_EQ(user.CoinsCount(), 40);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(quest->TryUpdate()) << "an ended quest is not paid for again";
  Play(12);
  EXPECT_EQ(ends, 1) << "its timer stopped";
  EXPECT_EQ(user.CoinsCount(), 40);

  // A price of 41 against 40 coins is one short: nothing is charged and the end count stays at 1.
  auto dear = Testing::MakeQuest("quest-b", {{tomato, 5}}, 10, 41);
  auto other = Make(dear, Record(*dear));
  other->OnEnd().Subscribe([&](GardenQuest*) { ++ends; });
  EXPECT_FALSE(other->TryUpdate());
  EXPECT_EQ(user.CoinsCount(), 40);
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace Torvel::MiniGame::Garden
