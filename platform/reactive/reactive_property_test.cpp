#include "platform/reactive/reactive_property.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/reactive/subject.h"

namespace platform::reactive {
namespace {

template <class T>
void Watch(const IObservable<T>& source, std::vector<std::string>& log) {
  source.Subscribe([&log](const T& value) { log.push_back(std::to_string(value)); },
                   [&log](std::exception_ptr) { log.push_back("error"); }, [&log] { log.push_back("done"); });
}

TEST(ReactiveProperty, GivesTheCurrentValueThenOnlyChanges) {
  ReactiveProperty<int> coins(200);
  std::vector<std::string> log;
  Watch(coins, log);
  coins.SetValue(200);
  coins.SetValue(150);
  coins.SetValue(150);
  coins.SetValue(200);
  EXPECT_EQ(log, (std::vector<std::string>{"200", "150", "200"}));
  EXPECT_EQ(coins.Value(), 200);
}

TEST(ReactiveProperty, ForceNotifySendsAnUnchangedValue) {
  ReactiveProperty<float> height(0.5f);
  int notified = 0;
  height.Subscribe([&](float) { ++notified; });
  height.SetValueAndForceNotify(0.5f);
  height.SetValue(0.5f);
  EXPECT_EQ(notified, 2) << "the current value on subscribe, then the forced one";
}

TEST(ReactiveProperty, AChangeMadeByTheFirstDeliveryReachesThatSubscriber) {
  ReactiveProperty<int> level(0);
  std::vector<int> seen;
  level.Subscribe([&](int value) {
    seen.push_back(value);
    if (value == 0) level.SetValue(1);
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

TEST(ReactiveProperty, AThrowingFirstDeliveryLeavesNoSubscription) {
  ReactiveProperty<int> level(0);
  EXPECT_THROW(level.Subscribe([](int) { throw std::runtime_error("bad handler"); }), std::runtime_error);
  EXPECT_FALSE(level.HasObservers());
}

TEST(ReactiveProperty, DisposeCompletesSubscribersAndTheValueLivesOn) {
  ReactiveProperty<int> level(1);
  std::vector<std::string> log;
  Watch(level, log);
  level.Dispose();
  level.SetValue(5);
  std::vector<std::string> late;
  Watch(level, late);
  EXPECT_EQ(log, (std::vector<std::string>{"1", "done"}));
  EXPECT_TRUE(late.empty());
  EXPECT_EQ(level.Value(), 5);
}

int ReadThroughView(const IReadOnlyReactiveProperty<int>& view, std::vector<int>& seen) {
  view.Subscribe([&](int value) { seen.push_back(value); });
  return view.Value();
}

TEST(ReactiveProperty, AReadOnlyViewWatchesTheSameValue) {
  ReactiveProperty<int> level(3);
  std::vector<int> seen;
  EXPECT_EQ(ReadThroughView(level, seen), 3);
  level.SetValue(4);
  EXPECT_EQ(seen, (std::vector<int>{3, 4}));
}

TEST(ReadOnlyReactiveProperty, FollowsItsStreamUntilItEnds) {
  Subject<int> source;
  ReadOnlyReactiveProperty<int> latest(source, 10);
  std::vector<std::string> log;
  Watch(latest, log);
  source.OnNext(10);
  source.OnNext(11);
  source.OnCompleted();
  EXPECT_EQ(log, (std::vector<std::string>{"10", "11", "done"}));
  EXPECT_EQ(latest.Value(), 11);
}

TEST(ReadOnlyReactiveProperty, StopsFollowingWhenDestroyed) {
  Subject<int> source;
  {
    ReadOnlyReactiveProperty<int> latest(source.Select([](int v) { return v * 2; }));
    source.OnNext(2);
    EXPECT_EQ(latest.Value(), 4);
    EXPECT_EQ(source.ObserverCount(), 1u);
  }
  EXPECT_EQ(source.ObserverCount(), 0u);
  source.OnNext(3);
}

}  // namespace
}  // namespace platform::reactive
