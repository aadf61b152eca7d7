#include "platform/reactive/reactive_collection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace platform::reactive {
namespace {

class ReactiveCollectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    items.ObserveAdd().Subscribe([this](const CollectionAddEvent<std::string>& e) {
      log.push_back("add " + e.Value + "@" + std::to_string(e.Index));
    });
    items.ObserveRemove().Subscribe([this](const CollectionRemoveEvent<std::string>& e) {
      log.push_back("remove " + e.Value + "@" + std::to_string(e.Index));
    });
    items.ObserveReset().Subscribe([this] { log.push_back("reset"); });
    items.ObserveCountChanged().Subscribe([this](int count) { log.push_back("count " + std::to_string(count)); });
  }

  ReactiveCollection<std::string> items;
  std::vector<std::string> log;
};

TEST_F(ReactiveCollectionTest, ReportsEachChangeWithItsIndexThenTheCount) {
  items.Add("a");
  items.Add("c");
  items.Insert(1, "b");
  EXPECT_TRUE(items.Remove("a"));
  EXPECT_FALSE(items.Remove("missing"));
  items.RemoveAt(1);
  EXPECT_EQ(log, (std::vector<std::string>{"add a@0", "count 1", "add c@1", "count 2", "add b@1", "count 3",
                                           "remove a@0", "count 2", "remove c@1", "count 1"}));
  ASSERT_EQ(items.Count(), 1);
  EXPECT_EQ(items[0], "b");
  EXPECT_EQ(items.IndexOf("b"), 0);
}

TEST_F(ReactiveCollectionTest, ClearReportsAResetAndTheCountOnlyWhenItChanged) {
  items.Add("a");
  items.Add("b");
  log.clear();
  items.Clear();
  items.Clear();
  EXPECT_EQ(log, (std::vector<std::string>{"reset", "count 0", "reset"}));
  EXPECT_EQ(items.Count(), 0);
}

TEST_F(ReactiveCollectionTest, TheCountStreamGivesTheCurrentCountWhenAsked) {
  items.Add("a");
  std::vector<int> counts;
  items.ObserveCountChanged(true).Subscribe([&](int count) { counts.push_back(count); });
  items.Add("b");
  items.ObserveCountChanged().Subscribe([&](int count) { counts.push_back(-count); });
  items.Add("c");
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, -3}));
}

TEST_F(ReactiveCollectionTest, BadIndexesThrowAndChangeNothing) {
  items.Add("a");
  log.clear();
  EXPECT_THROW(items.Insert(2, "x"), std::out_of_range);
  EXPECT_THROW(items.RemoveAt(1), std::out_of_range);
  EXPECT_THROW(items[-1], std::out_of_range);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(items.Count(), 1);
}

}  // namespace
}  // namespace platform::reactive
