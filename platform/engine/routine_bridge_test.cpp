#include "platform/engine/routine_bridge.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/reactive/subject.h"

namespace platform::reactive {
namespace {

Routine Frames(int n, int& ran) {
  ++ran;
  for (int i = 0; i < n; ++i) co_await NextFrame{};
}

TEST(RoutineBridge, FromRoutineRunsOncePerSubscriptionAndCompletes) {
  LogCapture capture(true);
  Engine engine;
  int ran = 0, values = 0, completed = 0;
  auto stream = FromRoutine([&ran] { return Frames(2, ran); });
  auto a = stream.Subscribe([&] { ++values; }, [&] { ++completed; });
  auto b = stream.Subscribe([&] { ++values; }, [&] { ++completed; });
  b.Dispose();  // stops its own run only
  engine.AdvanceFrames(3);
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(values, 1);
  EXPECT_EQ(completed, 1);
}

TEST(RoutineBridge, FirstValueWaitsForTheStream) {
  Engine engine;
  Subject<int> subject;
  auto out = std::make_shared<std::optional<int>>();
  bool resumed = false;
  auto waiter = [](Observable<int> s, std::shared_ptr<std::optional<int>> o, bool& flag) -> Routine {
    co_await FirstValue(s, o);
    flag = true;
  };
  StartRoutine(nullptr, waiter(subject.AsObservable(), out, resumed));
  engine.AdvanceFrames(2);
  EXPECT_FALSE(resumed);
  subject.OnNext(7);
  subject.OnNext(8);
  engine.AdvanceFrames(2);
  EXPECT_TRUE(resumed);
  EXPECT_EQ(**out, 7);
}

}  // namespace
}  // namespace platform::reactive
