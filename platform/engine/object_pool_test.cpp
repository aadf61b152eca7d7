#include "platform/engine/object_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct Recorder {
  int made = 0;
  std::vector<std::string> journal;
};

ObjectPool<int> MakePool(Recorder& r, bool check, int maxSize) {
  return ObjectPool<int>(
      [&r] { return ++r.made; }, [&r](int& e) { r.journal.push_back("get " + std::to_string(e)); },
      [&r](int& e) { r.journal.push_back("release " + std::to_string(e)); },
      [&r](int& e) { r.journal.push_back("destroy " + std::to_string(e)); }, check, 10, maxSize);
}

TEST(ObjectPoolTest, ReusesLastReturnedAndDestroysBeyondMaxSize) {
  Recorder r;
  auto pool = MakePool(r, true, 2);
  int a = pool.Get(), b = pool.Get(), c = pool.Get();
  pool.Release(a);
  pool.Release(b);
  pool.Release(c);  // third one is beyond the maximum kept
  EXPECT_EQ(pool.CountInactive(), 2);
  EXPECT_EQ(pool.CountAll(), 2);
  EXPECT_EQ(pool.Get(), b);  // last in, first out
  EXPECT_EQ(r.made, 3);
  EXPECT_EQ(r.journal, (std::vector<std::string>{"get 1", "get 2", "get 3", "release 1", "release 2", "release 3",
                                                 "destroy 3", "get 2"}));
  pool.Clear();
  EXPECT_EQ(r.journal.back(), "destroy 1");
  EXPECT_EQ(pool.CountAll(), 0);
}

TEST(ObjectPoolTest, DoubleReturnThrowsOnlyWithTheCheck) {
  for (bool check : {true, false}) {
    SCOPED_TRACE(check);
    Recorder r;
    auto pool = MakePool(r, check, 10);
    int a = pool.Get();
    pool.Release(a);
    if (check) {
      EXPECT_THROW(pool.Release(a), std::logic_error);
      EXPECT_EQ(pool.CountInactive(), 1);
    } else {
      pool.Release(a);
      EXPECT_EQ(pool.CountInactive(), 2);
    }
  }
}

}  // namespace
}  // namespace platform
