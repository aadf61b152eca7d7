#include "foundation/utility/memory_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/content/asset_database.h"
#include "platform/content/testing/content_test_types.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/android_bridge.h"

namespace Kordel::Script::Utility {
namespace {

using platform::Application;
using platform::RuntimePlatform;

const std::string kLow = "[Memory manager] Низкий уровень памяти. Начинаем последовательную очистку...";
const std::string kStep1 = "[Memory manager] Шаг 1: Очистка неиспользуемых ресурсов...";
const std::string kStep2 = "[Memory manager] Шаг 2: Принудительная сборка мусора...";
const std::string kStep3 = "[Memory manager] Шаг 3: Вызов Java сборщика мусора...";
const std::string kGcError = "[Memory manager] Ошибка во время вызова java.lang.System.gc(): ";
const std::string kDone = "[Memory manager] Очистка памяти завершена.";

struct RecordingBridge : platform::sdk::IAndroidBridge {
  int gcCalls = 0;
  bool fail = false;
  bool IsAndroid() const override { return true; }
  int PackageVersionCode() const override { return 1; }
  std::string PackageName() const override { return "game"; }
  void RuntimeGc() override {
    ++gcCalls;
    if (fail) throw std::runtime_error("no runtime");
  }
  void OpenAppNotificationSettings() override {}
};

class MemoryManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::sdk::SetAndroidBridge(&bridge);
    MemoryManager::CleanupHooks() = {[this] { steps.push_back("unload"); }, [this] { steps.push_back("collect"); }};
    eventToken = MemoryManager::OnLowMemoryCall().Add([this] {
      steps.push_back("event after " + std::to_string(logs.Lines().size()) + " line(s)");
    });
    MemoryManager::Init();
  }
  void TearDown() override {
    MemoryManager::Unsubscribe();
    MemoryManager::OnLowMemoryCall().Remove(eventToken);
    MemoryManager::CleanupHooks() = MemoryManager::EngineHooks();
    platform::sdk::SetAndroidBridge(nullptr);
    Application::SetPlatform(RuntimePlatform::LinuxPlayer);
  }

  RecordingBridge bridge;
  std::vector<std::string> steps;
  platform::reactive::EventToken eventToken;
  platform::LogCapture logs{true};
  platform::Engine engine;
};

TEST_F(MemoryManagerTest, CleanupRunsItsStepsWithPausesBetween) {
  struct Case {
    const char* name;
    RuntimePlatform platform;
    bool gcFails;
    std::vector<std::string> lines;
    int gcCalls;
  };
  const std::vector<Case> cases = {
      {"desktop", RuntimePlatform::LinuxPlayer, false, {kLow, kStep1, kStep2, kDone}, 0},
      {"android", RuntimePlatform::Android, false, {kLow, kStep1, kStep2, kStep3, kDone}, 1},
      {"android gc fails", RuntimePlatform::Android, true,
       {kLow, kStep1, kStep2, kStep3, kGcError + "no runtime", kDone}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Application::SetPlatform(c.platform);
    bridge = {};
    bridge.fail = c.gcFails;
    logs.Clear();
    steps.clear();

    engine.SendLowMemory();
    // The event comes after the first line and before any step; the first step runs at once.
    EXPECT_EQ(steps, (std::vector<std::string>{"event after 1 line(s)", "unload"}));
    EXPECT_EQ(logs.Lines(), (std::vector<std::string>{kLow, kStep1}));
    engine.AdvanceSeconds(0.2, 0.05);
    EXPECT_EQ(steps.size(), 2u);
    engine.AdvanceSeconds(0.1, 0.05);
    EXPECT_EQ(steps.back(), "collect");
    EXPECT_EQ(logs.Lines().size(), 3u);
    engine.AdvanceSeconds(0.3, 0.05);
    EXPECT_EQ(logs.Lines(), c.lines);
    EXPECT_EQ(bridge.gcCalls, c.gcCalls);
    EXPECT_EQ(logs.Count(platform::LogLevel::Error), c.gcFails ? 1u : 0u);
  }
}

TEST_F(MemoryManagerTest, OverlappingSignalsRunTwoCleanups) {
  MemoryManager::Init();  // a second Init does not double the subscription
  engine.SendLowMemory();
  engine.AdvanceSeconds(0.3, 0.05);
  engine.SendLowMemory();
  engine.AdvanceSeconds(0.25, 0.05);
  // The first has finished; the second is between its steps.
  EXPECT_EQ(logs.Lines(), (std::vector<std::string>{kLow, kStep1, kStep2, kLow, kStep1, kDone, kStep2}));
  engine.AdvanceSeconds(0.3, 0.05);
  EXPECT_EQ(logs.Lines().back(), kDone);
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "unload"), 2);

  MemoryManager::Unsubscribe();
  logs.Clear();
  engine.SendLowMemory();
  engine.AdvanceSeconds(1.0, 0.05);
  EXPECT_TRUE(logs.Lines().empty());
}

// As the game runs: the cleanup's first step unloads the assets that nothing holds any more.
TEST(MemoryManagerEngineTest, TheCleanupUnloadsAssetsNothingHolds) {
  platform::testing::RegisterContentTestTypes();
  platform::testing::TempContent content;
  content.Write("Configs/Kept", R"({"$type": "Test.Content.Tuning", "guid": "1a2b3c4d-0000-4000-8000-000000000001"})");
  content.Write("Configs/Dropped", R"({"$type": "Test.Content.Tuning", "guid": "1a2b3c4d-0000-4000-8000-000000000002"})");
  platform::LogCapture logs(true);
  platform::Engine engine;
  MemoryManager::Init();
  auto kept = platform::Resources::Load<platform::testing::Tuning>("Configs/Kept");
  ASSERT_TRUE(kept && platform::Resources::Load<platform::testing::Tuning>("Configs/Dropped"));
  engine.SendLowMemory();
  engine.AdvanceFrames(2);
  MemoryManager::Unsubscribe();
  auto& assets = platform::AssetDatabase::Instance();
  EXPECT_NE(assets.File("Configs/Kept")->config, nullptr);
  EXPECT_EQ(assets.File("Configs/Dropped")->config, nullptr);
}

}  // namespace
}  // namespace Kordel::Script::Utility
