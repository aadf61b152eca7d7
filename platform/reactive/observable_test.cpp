#include "platform/reactive/observable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/reactive/reactive_property.h"
#include "platform/reactive/subject.h"

namespace platform::reactive {
namespace {

std::string Text(int value) { return std::to_string(value); }
std::string Text(const std::string& value) { return value; }
std::string Text(const std::vector<int>& values) {
  std::string text = "[";
  for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
  return text + "]";
}

// What one subscriber saw, terminals included.
struct Log {
  template <class T>
  Disposable On(const IObservable<T>& source) {
    return source.Subscribe([this](const T& value) { lines.push_back(Text(value)); },
                            [this](std::exception_ptr) { lines.push_back("error"); },
                            [this] { lines.push_back("done"); });
  }
  std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

TEST(Operators, WhereAndSelectChainFromAnyStream) {
  Subject<int> source;
  Log log;
  log.On(source.Where([](int v) { return v % 2 == 0; }).Select([](int v) { return "#" + std::to_string(v); }));
  for (int v : {1, 2, 3, 4}) source.OnNext(v);
  source.OnCompleted();
  EXPECT_EQ(log.lines, (Lines{"#2", "#4", "done"}));
}

struct Shape {
  virtual ~Shape() = default;
};
struct Circle : Shape {
  int radius = 0;
};

TEST(Operators, OfTypeKeepsTheMatchingPointersCastToTheirType) {
  Subject<std::shared_ptr<Shape>> shared;
  std::vector<int> radii;
  shared.OfType<Circle>().Subscribe([&](const std::shared_ptr<Circle>& c) { radii.push_back(c->radius); });
  auto circle = std::make_shared<Circle>();
  circle->radius = 3;
  shared.OnNext(std::make_shared<Shape>());
  shared.OnNext(circle);
  shared.OnNext(nullptr);

  Subject<Shape*> raw;
  raw.OfType<Circle>().Subscribe([&](Circle* c) { radii.push_back(c->radius * 10); });
  Shape plain;
  raw.OnNext(&plain);
  raw.OnNext(circle.get());
  EXPECT_EQ(radii, (std::vector<int>{3, 30}));
}

TEST(Operators, StartWithPrecedesTheSourceForEverySubscriber) {
  Subject<int> source;
  auto stream = source.StartWith(1, 2);
  Log first;
  Log second;
  first.On(stream);
  second.On(stream.Take(1));
  source.OnNext(3);
  EXPECT_EQ(first.lines, (Lines{"1", "2", "3"}));
  EXPECT_EQ(second.lines, (Lines{"1", "done"}));
  EXPECT_EQ(source.ObserverCount(), 1u) << "the taken subscriber let go of the source";
}

TEST(Operators, DistinctUntilChangedComparesValuesOrKeys) {
  struct Case {
    const char* name;
    std::function<Observable<int>(const IObservable<int>&)> apply;
    std::vector<int> input;
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {"values", [](const IObservable<int>& s) { return s.DistinctUntilChanged(); }, {1, 1, 2, 1, 1}, {1, 2, 1}},
      {"key: tens", [](const IObservable<int>& s) { return s.DistinctUntilChanged([](int v) { return v / 10; }); },
       {11, 15, 21, 29, 12}, {11, 21, 12}},
      {"key: sign and parity",
       [](const IObservable<int>& s) { return s.DistinctUntilChanged([](int v) { return std::pair(v < 0, v % 2); }); },
       {2, 4, -2, -4, -3, 5}, {2, -2, -3, 5}},
  };
  for (const auto& c : cases) {
    Subject<int> source;
    std::vector<int> seen;
    c.apply(source).Subscribe([&](int v) { seen.push_back(v); });
    for (int v : c.input) source.OnNext(v);
    EXPECT_EQ(seen, c.expected) << c.name;
  }
}

TEST(Operators, SkipTakeAndFirstCountValuesAndEnd) {
  struct Case {
    const char* name;
    std::function<Observable<int>(const IObservable<int>&)> apply;
    std::vector<int> input;
    bool completeSource;
    Lines expected;
  };
  const std::vector<Case> cases = {
      {"skip 2", [](const IObservable<int>& s) { return s.Skip(2); }, {1, 2, 3, 4}, true, {"3", "4", "done"}},
      {"skip more than there are", [](const IObservable<int>& s) { return s.Skip(5); }, {1, 2}, true, {"done"}},
      {"take 2", [](const IObservable<int>& s) { return s.Take(2); }, {1, 2, 3}, false, {"1", "2", "done"}},
      {"take 0", [](const IObservable<int>& s) { return s.Take(0); }, {1}, false, {"done"}},
      {"take more than there are", [](const IObservable<int>& s) { return s.Take(3); }, {1}, true, {"1", "done"}},
      {"first", [](const IObservable<int>& s) { return s.First(); }, {5, 6}, false, {"5", "done"}},
      {"first of nothing", [](const IObservable<int>& s) { return s.First(); }, {}, true, {"error"}},
  };
  for (const auto& c : cases) {
    Subject<int> source;
    Log log;
    log.On(c.apply(source));
    for (int v : c.input) source.OnNext(v);
    if (c.completeSource) source.OnCompleted();
    EXPECT_EQ(log.lines, c.expected) << c.name;
    EXPECT_EQ(source.ObserverCount(), 0u) << c.name << ": an ended subscription lets go of its source";
  }
}

TEST(Operators, TakeIgnoresAValueReemittedFromItsLastHandler) {
  Subject<int> source;
  std::vector<int> seen;
  source.Take(1).Subscribe([&](int v) {
    seen.push_back(v);
    source.OnNext(v + 1);
  });
  source.OnNext(1);
  EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST(Operators, MergeInterleavesAndEndsAfterAllSources) {
  Subject<int> a;
  Subject<int> b;
  Log log;
  log.On(Merge(a, b, Return(0)));
  a.OnNext(1);
  b.OnNext(2);
  a.OnCompleted();
  b.OnNext(3);
  EXPECT_EQ(log.lines, (Lines{"0", "1", "2", "3"}));
  b.OnCompleted();
  EXPECT_EQ(log.lines.back(), "done");
}

TEST(Operators, MergeEndsEverySourceOnTheFirstError) {
  Subject<int> a;
  Subject<int> b;
  Log log;
  log.On(Merge(std::vector<Observable<int>>{a.AsObservable(), b.AsObservable()}));
  a.OnError(std::make_exception_ptr(std::runtime_error("down")));
  b.OnNext(1);
  EXPECT_EQ(log.lines, (Lines{"error"}));
  EXPECT_EQ(b.ObserverCount(), 0u);
}

TEST(Operators, CombineLatestWaitsForEverySourceThenEmitsOnEachChange) {
  Subject<int> a;
  Subject<int> b;
  ReactiveProperty<int> c(7);
  Log log;
  log.On(CombineLatest(std::vector<Observable<int>>{a.AsObservable(), b.AsObservable(), c.AsObservable()}));
  a.OnNext(1);
  a.OnNext(2);
  EXPECT_TRUE(log.lines.empty());
  b.OnNext(3);
  c.SetValue(8);
  a.OnCompleted();
  b.OnNext(4);
  b.OnCompleted();
  EXPECT_EQ(log.lines, (Lines{"[2,3,7]", "[2,3,8]", "[2,4,8]"}));
  c.Dispose();
  EXPECT_EQ(log.lines.back(), "done");
}

TEST(Operators, CombineLatestEndsWhenASourceEndsWithoutAValue) {
  Subject<int> a;
  Subject<int> b;
  Log log;
  log.On(CombineLatest(std::vector<Observable<int>>{a.AsObservable(), b.AsObservable()}));
  a.OnNext(1);
  b.OnCompleted();
  EXPECT_EQ(log.lines, (Lines{"done"}));
  EXPECT_EQ(a.ObserverCount(), 0u);
}

TEST(Operators, CombineLatestOfTwoAppliesTheSelector) {
  Subject<int> coins;
  ReactiveProperty<std::string> label("coins");
  Log log;
  log.On(CombineLatest(label, coins, [](const std::string& l, int c) { return l + "=" + std::to_string(c); }));
  coins.OnNext(10);
  label.SetValue("gold");
  coins.OnNext(20);
  EXPECT_EQ(log.lines, (Lines{"coins=10", "gold=10", "gold=20"}));
}

TEST(Operators, SwitchFollowsTheLatestInnerStream) {
  Subject<Observable<int>> outer;
  Subject<int> first;
  Subject<int> second;
  Log log;
  log.On(outer.Switch());
  outer.OnNext(first.AsObservable());
  first.OnNext(1);
  outer.OnNext(second.AsObservable());
  first.OnNext(2);
  second.OnNext(3);
  EXPECT_EQ(first.ObserverCount(), 0u);
  outer.OnCompleted();
  EXPECT_EQ(log.lines, (Lines{"1", "3"})) << "the inner stream is still going";
  second.OnCompleted();
  EXPECT_EQ(log.lines, (Lines{"1", "3", "done"}));
}

TEST(Operators, SelectThenSwitchReplacesTheWatchedProperty) {
  ReactiveProperty<int> left(1);
  ReactiveProperty<int> right(100);
  Subject<bool> useRight;
  std::vector<int> seen;
  useRight.Select([&](bool r) { return r ? right.AsObservable() : left.AsObservable(); })
      .Switch()
      .Subscribe([&](int v) { seen.push_back(v); });
  useRight.OnNext(false);
  left.SetValue(2);
  useRight.OnNext(true);
  left.SetValue(3);
  right.SetValue(101);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 100, 101}));
}

TEST(Operators, ReturnEmitsOneValueAndCompletes) {
  Log log;
  log.On(Return(std::string("only")));
  EXPECT_EQ(log.lines, (Lines{"only", "done"}));
}

enum class EndPath { Dispose, Complete, Error, DownstreamTake };

class FinallyTest : public ::testing::TestWithParam<EndPath> {};

TEST_P(FinallyTest, RunsOnceHoweverTheSubscriptionEnds) {
  Subject<int> source;
  int finals = 0;
  auto stream = source.Finally([&] { ++finals; });
  Disposable subscription =
      GetParam() == EndPath::DownstreamTake
          ? stream.Take(1).Subscribe([](int) {})
          : stream.Subscribe([](int) {}, [](std::exception_ptr) {}, [] {});
  source.OnNext(1);
  EXPECT_EQ(finals, GetParam() == EndPath::DownstreamTake ? 1 : 0);
  switch (GetParam()) {
    case EndPath::Dispose: subscription.Dispose(); break;
    case EndPath::Complete: source.OnCompleted(); break;
    case EndPath::Error: source.OnError(std::make_exception_ptr(std::runtime_error("x"))); break;
    case EndPath::DownstreamTake: break;
  }
  subscription.Dispose();
  source.OnCompleted();
  EXPECT_EQ(finals, 1);
  EXPECT_EQ(source.ObserverCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Paths, FinallyTest,
                         ::testing::Values(EndPath::Dispose, EndPath::Complete, EndPath::Error,
                                           EndPath::DownstreamTake),
                         [](const auto& info) {
                           switch (info.param) {
                             case EndPath::Dispose: return "Dispose";
                             case EndPath::Complete: return "Complete";
                             case EndPath::Error: return "Error";
                             case EndPath::DownstreamTake: return "DownstreamTake";
                           }
                           return "Unknown";
                         });

TEST(Operators, FinallyRunsAfterTheTerminalReachedTheSubscriber) {
  Subject<int> source;
  Lines order;
  source.Finally([&] { order.push_back("finally"); }).Subscribe([](int) {}, [&] { order.push_back("done"); });
  source.OnCompleted();
  EXPECT_EQ(order, (Lines{"done", "finally"}));
}

TEST(Operators, AFaultInAnOperatorFunctionReachesTheEmitter) {
  Subject<int> source;
  source.Select([](int v) {
          if (v < 0) throw std::domain_error("negative");
          return v;
        })
      .Subscribe([](int) {});
  EXPECT_NO_THROW(source.OnNext(1));
  EXPECT_THROW(source.OnNext(-1), std::domain_error);
}

TEST(Operators, ASubscriptionDisposedFromInsideAChainStopsLaterValues) {
  Subject<int> source;
  std::vector<int> seen;
  Disposable subscription;
  subscription = source.Where([](int v) { return v > 0; }).Subscribe([&](int v) {
    seen.push_back(v);
    subscription.Dispose();
  });
  source.OnNext(1);
  source.OnNext(2);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  EXPECT_EQ(source.ObserverCount(), 0u);
}

// Chains must not keep themselves alive: once the source is gone (or the subscription ended),
// everything the handler holds is released.
TEST(Operators, ChainsAreReleasedWithTheirSource) {
  struct Case {
    const char* name;
    std::function<Disposable(Subject<int>&, FrameScheduler&, std::function<void(int)>)> subscribe;
  };
  const std::vector<Case> cases = {
      {"where select distinct skip take finally",
       [](Subject<int>& s, FrameScheduler&, std::function<void(int)> f) {
         return s.Where([](int) { return true; })
             .Select([](int v) { return v; })
             .DistinctUntilChanged()
             .Skip(1)
             .Take(9)
             .Finally([] {})
             .Subscribe(f);
       }},
      {"merge", [](Subject<int>& s, FrameScheduler&, std::function<void(int)> f) { return Merge(s, s).Subscribe(f); }},
      {"combine",
       [](Subject<int>& s, FrameScheduler&, std::function<void(int)> f) {
         return CombineLatest(s, s, [](int a, int b) { return a + b; }).Subscribe(f);
       }},
      {"switch",
       [](Subject<int>& s, FrameScheduler&, std::function<void(int)> f) {
         return s.Select([&s](int) { return s.AsObservable(); }).Switch().Subscribe(f);
       }},
      {"delay frames",
       [](Subject<int>& s, FrameScheduler& scheduler, std::function<void(int)> f) {
         return s.DelayFrames(1, scheduler).Subscribe(f);
       }},
      {"stream captured by its own handler",
       [](Subject<int>& s, FrameScheduler&, std::function<void(int)> f) {
         return s.Subscribe([f, self = s.AsObservable()](int v) { f(v); });
       }},
  };
  for (const auto& c : cases) {
    for (bool disposeFirst : {false, true}) {
      FrameScheduler scheduler;
      auto token = std::make_shared<int>(0);
      std::weak_ptr<int> watch = token;
      {
        Subject<int> source;
        Disposable subscription = c.subscribe(source, scheduler, [token](int) { ++*token; });
        token.reset();
        source.OnNext(1);
        source.OnNext(2);
        if (disposeFirst) subscription.Dispose();
      }
      scheduler.Reset();
      EXPECT_TRUE(watch.expired()) << c.name << (disposeFirst ? " (disposed)" : " (source destroyed)");
    }
  }
}

}  // namespace
}  // namespace platform::reactive
