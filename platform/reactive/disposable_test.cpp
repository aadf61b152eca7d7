#include "platform/reactive/disposable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace platform::reactive {
namespace {

TEST(Disposable, CreateRunsItsActionOnceAcrossCopies) {
  int runs = 0;
  Disposable first = Disposable::Create([&] { ++runs; });
  Disposable copy = first;
  first.Dispose();
  copy.Dispose();
  first.Dispose();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(first == copy);
  Disposable().Dispose();  // an empty handle is harmless
}

TEST(Disposable, ActionMayDisposeItsOwnHandle) {
  int runs = 0;
  Disposable self;
  self = Disposable::Create([&] {
    ++runs;
    self.Dispose();
  });
  self.Dispose();
  EXPECT_EQ(runs, 1);
}

class CompositeDisposableTest : public ::testing::Test {
 protected:
  Disposable Item(const std::string& name) {
    return Disposable::Create([this, name] { ended.push_back(name); });
  }
  std::vector<std::string> ended;
};

TEST_F(CompositeDisposableTest, ClearEndsTheHeldOnesAndStaysUsable) {
  CompositeDisposable group;
  group.Add(Item("a"));
  Item("b").AddTo(group);
  group.Clear();
  EXPECT_EQ(ended, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(group.Count(), 0u);
  EXPECT_FALSE(group.IsDisposed());

  group.Add(Item("c"));
  EXPECT_EQ(ended.size(), 2u) << "an item added after Clear waits for the next Clear";
  group.Clear();
  group.Clear();
  EXPECT_EQ(ended, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(CompositeDisposableTest, AfterDisposeAnythingAddedIsEndedAtOnce) {
  CompositeDisposable group;
  group.Add(Item("a"));
  group.Dispose();
  EXPECT_TRUE(group.IsDisposed());
  EXPECT_EQ(ended, (std::vector<std::string>{"a"}));

  group.Add(Item("late"));
  EXPECT_EQ(ended, (std::vector<std::string>{"a", "late"}));
  EXPECT_EQ(group.Count(), 0u);
  group.Dispose();
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(CompositeDisposableTest, RemoveEndsOnlyThatItem) {
  CompositeDisposable group;
  Disposable kept = Item("kept");
  Disposable removed = Item("removed");
  group.Add(kept);
  group.Add(removed);
  EXPECT_TRUE(group.Remove(removed));
  EXPECT_FALSE(group.Remove(removed));
  EXPECT_EQ(ended, (std::vector<std::string>{"removed"}));
  EXPECT_EQ(group.Count(), 1u);
}

TEST_F(CompositeDisposableTest, DestroyingTheGroupEndsWhatItHolds) {
  {
    CompositeDisposable group;
    group.Add(Item("a"));
  }
  EXPECT_EQ(ended, (std::vector<std::string>{"a"}));
}

TEST_F(CompositeDisposableTest, AnItemAddedWhileClearingIsKeptForLater) {
  CompositeDisposable group;
  group.Add(Disposable::Create([&] {
    ended.push_back("first");
    group.Add(Item("added while clearing"));
  }));
  group.Clear();
  EXPECT_EQ(ended, (std::vector<std::string>{"first"}));
  EXPECT_EQ(group.Count(), 1u);
  group.Clear();
  EXPECT_EQ(ended, (std::vector<std::string>{"first", "added while clearing"}));
}

TEST_F(CompositeDisposableTest, AThrowingItemDoesNotKeepTheOthersAlive) {
  CompositeDisposable group;
  group.Add(Disposable::Create([] { throw std::runtime_error("first fault"); }));
  group.Add(Item("after"));
  try {
    group.Clear();
    FAIL() << "the fault must reach the caller";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "first fault");
  }
  EXPECT_EQ(ended, (std::vector<std::string>{"after"}));
  EXPECT_EQ(group.Count(), 0u);
}

struct LifetimeHost {
  CompositeDisposable& LifetimeDisposables() { return group; }
  CompositeDisposable group;
};

TEST_F(CompositeDisposableTest, AddToAnOwnerUsesItsLifetimeGroup) {
  LifetimeHost host;
  Disposable handle = Item("bound").AddTo(host);
  EXPECT_TRUE(static_cast<bool>(handle));
  host.group.Dispose();
  EXPECT_EQ(ended, (std::vector<std::string>{"bound"}));
}

}  // namespace
}  // namespace platform::reactive
