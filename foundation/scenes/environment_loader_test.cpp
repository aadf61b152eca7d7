#include "foundation/scenes/environment_loader.h"

#include <gtest/gtest.h>

#include "foundation/scenes/asset_pack_loader.h"
#include "platform/content/testing/content_test_types.h"
#include "platform/engine/engine.h"
#include "platform/core/log.h"

namespace KV::SomeProject::Infrastructure::SceneManager {
namespace {

using platform::AssetPackStatus;

class EnvironmentLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::AssetPacks::ResetStatuses();
    content.Write("Env/Forest", R"({"objects": [{"name": "Trees"}]})");
  }
  void TearDown() override { platform::AssetPacks::ResetStatuses(); }
  void Run(platform::Routine routine) {
    auto handle = platform::StartRoutine(nullptr, std::move(routine));
    for (int i = 0; i < 300 && handle.IsRunning(); ++i) engine.Tick(1.0 / 60.0);
    EXPECT_FALSE(handle.IsRunning());
  }
  EnvironmentLoader& Loader(std::vector<std::string> packs, bool withReference = true) {
    auto& loader = platform::GameObject::Create("Environment").AddComponent<EnvironmentLoader>();
    loader._requiredAssetPacks = std::move(packs);
    if (withReference) loader._environmentAssetReference = platform::AssetRef<platform::Template>(nullptr, "", "Env/Forest");
    return loader;
  }

  platform::LogCapture capture{true};
  platform::testing::TempContent content;
  platform::Engine engine;
};

TEST_F(EnvironmentLoaderTest, DeliveredPacksDownloadNothingAndTheEnvironmentIsCreated) {
  auto& loader = Loader({"forest_pack", "rocks_pack"});
  Run(loader.WaitUntilRequirementMet());
  EXPECT_TRUE(capture.Contains("[AssetPack] 'forest_pack' status: Completed"));
  EXPECT_FALSE(capture.Contains("[AssetPack] Downloading"));
  EXPECT_TRUE(capture.Contains("[AssetPack] Download complete"));
  EXPECT_TRUE(capture.Contains("Environment 'Env/Forest' successfully loaded"));
  ASSERT_NE(loader.LoadedEnvironment(), nullptr);
  EXPECT_EQ(loader.LoadedEnvironment()->Name(), "Env/Forest");
}

TEST_F(EnvironmentLoaderTest, AFailedPackIsLoggedAndTheEnvironmentStillComes) {
  platform::AssetPacks::SetStatus("broken_pack", AssetPackStatus::Failed);
  auto& loader = Loader({"broken_pack"});
  Run(loader.WaitUntilRequirementMet());
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "[AssetPack] One or more packs failed to load."));
  EXPECT_NE(loader.LoadedEnvironment(), nullptr);
}

TEST_F(EnvironmentLoaderTest, WithoutAReferenceItWarnsAndEnds) {
  auto& loader = Loader({}, false);
  Run(loader.WaitUntilRequirementMet());
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "Environment reference not set in inspector"));
  EXPECT_EQ(loader.LoadedEnvironment(), nullptr);
}

TEST_F(EnvironmentLoaderTest, PackLoaderReportsStatesAndProgressEndsAtOne) {
  platform::AssetPacks::SetStatus("late_pack", AssetPackStatus::NotInstalled);
  std::vector<float> progress;
  int notInstalled = 0, done = 0;
  auto loader = AssetPackLoader::For({"late_pack"})
                    .WhenStatusIs(AssetPackStatus::NotInstalled, [&] { ++notInstalled; })
                    .ReportProgressTo([&](float p) { progress.push_back(p); })
                    .Finally([&] { ++done; });
  Run(loader.Execute());  // without DownloadIfNotDelivered: states only
  EXPECT_EQ(notInstalled, 1);
  EXPECT_TRUE(progress.empty());
  loader.DownloadIfNotDelivered();
  Run(loader.Execute());
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 1.0f);
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_NE(progress[i], progress[i - 1]);
  EXPECT_EQ(done, 2);
}

// Every scene switch waits for the download, so one that never ends must not hold them for ever.
TEST_F(EnvironmentLoaderTest, ADownloadThatNeverEndsTimesOutIntoTheCatch) {
  platform::AssetPacks::SetStatus("wifi_pack", AssetPackStatus::WaitingForWifi);
  std::string error;
  int done = 0;
  auto loader = AssetPackLoader::For({"wifi_pack"})
                    .DownloadIfNotDelivered()
                    .TimeOutAfter(2)
                    .Finally([&] { ++done; })
                    .Catch([&](const std::string& message) { error = message; });
  Run(loader.Execute());
  EXPECT_EQ(error, "asset pack download timed out after 2 s");
  EXPECT_EQ(done, 0);

  // The environment step goes on after it, with the default time-out.
  auto& environment = Loader({"wifi_pack"});
  auto handle = platform::StartRoutine(nullptr, environment.WaitUntilRequirementMet());
  for (int i = 0; i < 60 * (AssetPackLoader::kDefaultDownloadTimeOut + 5) && handle.IsRunning(); ++i) {
    engine.Tick(1.0 / 60.0);
  }
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "asset pack download timed out"));
  EXPECT_NE(environment.LoadedEnvironment(), nullptr);
}

}  // namespace
}  // namespace KV::SomeProject::Infrastructure::SceneManager
