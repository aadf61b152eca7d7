#include "platform/content/persistent_event.h"

#include <gtest/gtest.h>

#include "platform/content/testing/content_test_types.h"
#include "platform/engine/engine.h"
#include "platform/core/log.h"

namespace platform {
namespace {

using testing::Journal;
using testing::Probe;

class PersistentEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::RegisterContentTestTypes();
    Journal().clear();
  }
  Probe& MakeProbe(const std::string& label) {
    auto& p = GameObject::Create(label).AddComponent<Probe>();
    p.label = label;
    Journal().clear();
    return p;
  }
  Engine engine;
};

TEST_F(PersistentEventTest, CallsRunInListOrderThenListenersInAddOrder) {
  Probe& a = MakeProbe("a");
  Probe& b = MakeProbe("b");
  PersistentEvent<int> event;
  event.AddListener([](int v) { Journal().push_back("listener1(" + std::to_string(v) + ")"); });
  event.AddPersistentCall({Ref<Object>(&b), "Add", CallMode::Forward, {}});
  event.AddPersistentCall({Ref<Object>(&a), "Hit", CallMode::None, {}});
  event.AddPersistentCall({Ref<Object>(&a), "Add", CallMode::Int, OpArg(10)});
  auto second = event.AddListener([&](int) {
    Journal().push_back("listener2");
    // Added while the event runs: not called by this emission.
    event.AddListener([](int) { Journal().push_back("late"); });
  });
  event.Invoke(7);
  const std::vector<std::string> expected = {"b.Add(7)", "a.Hit", "a.Add(10)", "listener1(7)", "listener2"};
  EXPECT_EQ(Journal(), expected);
  EXPECT_EQ(a.total, 10);
  EXPECT_EQ(b.total, 7);

  Journal().clear();
  event.RemoveListener(second);
  event.Invoke(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"b.Add(1)", "a.Hit", "a.Add(10)", "listener1(1)", "late"}));
}

TEST_F(PersistentEventTest, ACallWhoseTargetIsDestroyedIsSkippedWithAWarning) {
  Probe& gone = MakeProbe("gone");
  Probe& kept = MakeProbe("kept");
  PersistentEvent<> event;
  event.AddPersistentCall({Ref<Object>(&gone), "Hit", CallMode::None, {}});
  event.AddPersistentCall({Ref<Object>(&kept), "Hit", CallMode::None, {}});
  Object::DestroyNow(gone.GetGameObject());
  LogCapture capture(true);
  event.Invoke();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"kept.Hit"}));
  std::vector<std::string> warnings;
  for (const auto& entry : capture.Entries())
    if (entry.level == LogLevel::Warning) warnings.push_back(entry.text);
  EXPECT_EQ(warnings, (std::vector<std::string>{"Event call 'Hit' skipped: its target is destroyed"}));
}

TEST_F(PersistentEventTest, ACallThatThrowsIsLoggedAndTheRestStillRun) {
  Probe& bad = MakeProbe("bad");
  Probe& good = MakeProbe("good");
  PersistentEvent<> event;
  event.AddPersistentCall({Ref<Object>(&bad), "Explode", CallMode::None, {}});
  event.AddPersistentCall({Ref<Object>(&good), "Hit", CallMode::None, {}});
  event.AddListener([] { Journal().push_back("listener"); });
  LogCapture capture(true);
  event.Invoke();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"good.Hit", "listener"}));
  auto exceptions = capture.Lines(LogLevel::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_NE(exceptions[0].find("Probe (bad)"), std::string::npos) << exceptions[0];
  EXPECT_NE(exceptions[0].find("bad exploded"), std::string::npos) << exceptions[0];
}

}  // namespace
}  // namespace platform
