#include <gtest/gtest.h>

#include "foundation/runtime/input_blocker_service.h"
#include "foundation/runtime/routine_runner/routine_runner.h"
#include "platform/engine/engine.h"

namespace Kordel::Script::Services {
namespace {

struct Player : IInputLockable {
  std::vector<bool> calls;
  void LockInput(bool locked) override { calls.push_back(locked); }
};

TEST(InputBlockerService, CountsBlocksAndNeverGoesBelowZero) {
  InputBlockerService blocker;
  Player player;
  blocker.AddBlock();  // before a player exists: only the count
  blocker.Initialize(&player);
  EXPECT_EQ(player.calls, (std::vector<bool>{true}));  // made under a block: locked at once
  blocker.AddBlock();
  blocker.RemoveBlock();
  blocker.RemoveBlock();
  blocker.RemoveBlock();
  EXPECT_EQ(player.calls, (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(blocker.BlockCount(), 0);
  blocker.AddBlock();
  blocker.Reset();
  EXPECT_EQ(blocker.BlockCount(), 0);
  EXPECT_EQ(player.calls.size(), 6u);  // reset calls nothing
  Player fresh;
  blocker.Initialize(&fresh);
  EXPECT_TRUE(fresh.calls.empty());  // nothing in force: a new player is left as it is
}

class RoutineRunnerTest : public ::testing::Test {
 protected:
  int completed = 0, canceled = 0;
  platform::Engine engine;
  RoutineRunner::RoutineRunner& runner =
      platform::GameObject::Create("Runner").AddComponent<RoutineRunner::RoutineRunner>();
};

platform::Routine Frames(int n) {
  for (int i = 0; i < n; ++i) co_await platform::NextFrame{};
}

TEST_F(RoutineRunnerTest, ReportsCompletionOrCancellationOnce) {
  auto done = runner.Run(Frames(2), [&] { ++completed; }, [&] { ++canceled; });
  auto stopped = runner.Run(Frames(5), [&] { ++completed; }, [&] { ++canceled; });
  engine.AdvanceFrames(1);
  runner.Cancel(stopped);
  runner.Cancel(stopped);
  engine.AdvanceFrames(3);
  runner.Cancel(done);  // already completed: nothing
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(canceled, 1);
  auto immediate = runner.Run(Frames(0), [&] { ++completed; });
  EXPECT_EQ(completed, 2);
  runner.Cancel(immediate);
  EXPECT_EQ(canceled, 1);
}

}  // namespace
}  // namespace Kordel::Script::Services
