#include "foundation/utility/device_performance_checker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/core/log.h"
#include "platform/engine/stored_settings.h"
#include "platform/testing/temp_folder.h"

namespace Kordel::Script::Utility {
namespace {

using platform::Application;
using platform::StoredSettings;

constexpr const char* kWindowLog = "Сглаженное среднее FPS за 15 секунд: ";
constexpr const char* kLowEndLog = "Устройство определено как low-end - сглаженное FPS: ";

struct CountingBanner : IBannerDisposer {
  int disposed = 0;
  void DisposeBannerPresenter() override { ++disposed; }
};

class DevicePerformanceCheckerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousPath_ = Application::PersistentDataPath();
    Application::SetPersistentDataPath(folder_ / "data");
    StoredSettings::Reload();
    Application::SetTargetFrameRate(-1);
  }
  void TearDown() override {
    StoredSettings::Reload();
    Application::SetPersistentDataPath(previousPath_);
    Application::SetTargetFrameRate(-1);
  }

  DevicePerformanceChecker& MakeChecker() {
    auto& checker = platform::GameObject::Create("Performance").AddComponent<DevicePerformanceChecker>();
    checker.Construct(banner);
    return checker;
  }
  // What the next run would read from the disk.
  std::optional<int> StoredOnDisk() {
    StoredSettings::Reload();
    if (!StoredSettings::HasKey(DevicePerformanceChecker::LOW_END_DEVICE_KEY)) return std::nullopt;
    return StoredSettings::GetInt(DevicePerformanceChecker::LOW_END_DEVICE_KEY);
  }
  float LoggedValue(const std::string& prefix) const {
    for (const auto& line : logs.Lines())
      if (line.rfind(prefix, 0) == 0) return std::stof(line.substr(prefix.size()));
    ADD_FAILURE() << "no line starting with " << prefix;
    return 0;
  }

  platform::testing::TempFolder folder_;
  std::string previousPath_;
  CountingBanner banner;
  platform::LogCapture logs{true};
  platform::Engine engine;
};

TEST_F(DevicePerformanceCheckerTest, SlowDeviceIsMarkedAtTheEndOfTheFirstWindow) {
  auto& checker = MakeChecker();
  const double frame = 1.0 / 35;
  engine.AdvanceSeconds(14.9, frame);
  EXPECT_EQ(Application::TargetFrameRate(), 60);
  EXPECT_FALSE(checker.IsLowEndDevice());
  EXPECT_TRUE(logs.Lines().empty());

  engine.AdvanceSeconds(0.2, frame);
  EXPECT_TRUE(checker.IsLowEndDevice());
  EXPECT_EQ(Application::TargetFrameRate(), 30);
  EXPECT_EQ(banner.disposed, 1);
  ASSERT_EQ(logs.Lines().size(), 2u);
  EXPECT_NEAR(LoggedValue(kWindowLog), 35.0f, 0.01f);
  EXPECT_NEAR(LoggedValue(kLowEndLog), 35.0f, 0.01f);
  EXPECT_EQ(StoredOnDisk(), 1);  // written at once, not with the next settings save

  engine.AdvanceSeconds(60.0, frame);  // terminal: nothing more is measured or logged
  EXPECT_EQ(logs.Lines().size(), 2u);
  EXPECT_EQ(banner.disposed, 1);
}

TEST_F(DevicePerformanceCheckerTest, FastEnoughDeviceIsNeverMarked) {
  auto& checker = MakeChecker();
  engine.AdvanceSeconds(61.0, 1.0 / 45);
  EXPECT_FALSE(checker.IsLowEndDevice());
  EXPECT_EQ(Application::TargetFrameRate(), 60);
  ASSERT_EQ(logs.Lines().size(), 4u);  // one line per window
  for (const auto& line : logs.Lines()) EXPECT_EQ(line.rfind(kWindowLog, 0), 0u) << line;
  EXPECT_NEAR(LoggedValue(kWindowLog), 45.0f, 0.01f);
  EXPECT_EQ(banner.disposed, 0);
  EXPECT_EQ(StoredOnDisk(), std::nullopt);
}

TEST_F(DevicePerformanceCheckerTest, StoredMarkDecidesTheStartingRate) {
  struct Case {
    int stored;
    int expectedRate;
    bool measures;
  };
  for (const Case& c : {Case{1, 30, false}, Case{2, 60, true}, Case{0, 60, true}}) {
    SCOPED_TRACE(c.stored);
    StoredSettings::SetInt(DevicePerformanceChecker::LOW_END_DEVICE_KEY, c.stored);
    logs.Clear();
    auto& checker = MakeChecker();
    engine.Tick(1.0 / 20);
    EXPECT_EQ(Application::TargetFrameRate(), c.expectedRate);
    engine.AdvanceSeconds(16.0, 1.0 / 20);
    EXPECT_EQ(!logs.Lines().empty(), c.measures);
    EXPECT_TRUE(checker.IsLowEndDevice());  // a slow device ends marked either way
    platform::Object::DestroyNow(checker.GetGameObject());
  }
  EXPECT_EQ(banner.disposed, 2);  // only in the runs that detected it
}

TEST_F(DevicePerformanceCheckerTest, SceneValuesSetTheWindowAndThreshold) {
  auto& checker = MakeChecker();
  checker.SetCheckInterval(5);
  checker.SetLowEndFpsThreshold(50);
  engine.AdvanceSeconds(5.2, 1.0 / 45);
  EXPECT_TRUE(checker.IsLowEndDevice());
}

}  // namespace
}  // namespace Kordel::Script::Utility
