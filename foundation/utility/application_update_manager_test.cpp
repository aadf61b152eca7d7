#include "foundation/utility/application_update_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/core/log.h"

namespace Kordel::Script::Utility {
namespace {

using namespace platform::sdk;
using platform::LogLevel;

TEST(ApplicationUpdateManager, OpensTheImmediateFlowOnlyForAnOfferedUpdate) {
  const std::string ok = "appUpdateInfoOperation.IsSuccessful: True";
  struct Case {
    const char* name;
    AppUpdateClientStandIn::Script script;
    std::vector<std::string> info;
    std::vector<std::string> errors;
    bool flowStarted;
  };
  const std::vector<Case> cases = {
      {"request fails",
       {false, AppUpdateErrorCode::ErrorApiNotAvailable, {}, AppUpdateErrorCode::NoError, 2},
       {"CheckForUpdate"},
       {"ErrorApiNotAvailable"},
       false},
      {"nothing to update",
       {true, AppUpdateErrorCode::NoError, {UpdateAvailability::UpdateNotAvailable, true, true, 0},
        AppUpdateErrorCode::ErrorUpdateUnavailable, 2},
       {"CheckForUpdate", ok, ok, "appUpdateInfoResult.UpdateAvailability: UpdateNotAvailable"},
       {},
       false},
      {"update only flexible",
       {true, AppUpdateErrorCode::NoError, {UpdateAvailability::UpdateAvailable, false, true, 7},
        AppUpdateErrorCode::NoError, 1},
       {"CheckForUpdate", ok, ok, "appUpdateInfoResult.UpdateAvailability: UpdateAvailable"},
       {},
       false},
      {"update offered, player cancels",
       {true, AppUpdateErrorCode::NoError, {UpdateAvailability::UpdateAvailable, true, false, 7},
        AppUpdateErrorCode::ErrorUserCanceled, 2},
       {"CheckForUpdate", ok, ok, "appUpdateInfoResult.UpdateAvailability: UpdateAvailable"},
       {"ErrorUserCanceled"},
       true},
      {"update offered and done",
       {true, AppUpdateErrorCode::NoError, {UpdateAvailability::UpdateAvailable, true, false, 7},
        AppUpdateErrorCode::NoError, 3},
       {"CheckForUpdate", ok, ok, "appUpdateInfoResult.UpdateAvailability: UpdateAvailable"},
       {"NoError"},  // the flow's code is reported whatever it is
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::LogCapture logs(true);
    platform::Engine engine;
    AppUpdateClientStandIn* client = nullptr;
    auto& manager = platform::GameObject::Create("Updater").AddComponent<ApplicationUpdateManager>();
    manager.SetClientFactory([&, script = c.script] {
      auto made = std::make_unique<AppUpdateClientStandIn>(script);
      client = made.get();
      return made;
    });
    engine.Tick(1.0 / 60);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(logs.Lines(), std::vector<std::string>{"CheckForUpdate"});  // the answer comes later
    engine.AdvanceFrames(10);
    EXPECT_FALSE(manager.IsChecking());
    EXPECT_EQ(logs.Lines(LogLevel::Info), c.info);
    EXPECT_EQ(logs.Lines(LogLevel::Error), c.errors);
    EXPECT_EQ(client->InfoRequests(), 1);
    ASSERT_EQ(client->StartedUpdates().size(), c.flowStarted ? 1u : 0u);
    if (c.flowStarted) {
      const auto& started = client->StartedUpdates().front();
      EXPECT_EQ(started.Options.Type, AppUpdateType::Immediate);
      EXPECT_FALSE(started.Options.AllowAssetPackDeletion);
      EXPECT_EQ(started.Info.AvailableVersionCode, 7);
    }
  }
}

TEST(ApplicationUpdateManager, WithoutAStoreTheStandInSaysThereIsNothingToUpdate) {
  platform::LogCapture logs(true);
  platform::Engine engine;
  auto& manager = platform::GameObject::Create("Updater").AddComponent<ApplicationUpdateManager>();
  engine.AdvanceFrames(5);
  auto* client = dynamic_cast<AppUpdateClientStandIn*>(manager.Client());
  ASSERT_NE(client, nullptr);
  EXPECT_TRUE(client->StartedUpdates().empty());
  EXPECT_TRUE(logs.Contains("appUpdateInfoResult.UpdateAvailability: UpdateNotAvailable"));
  EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Kordel::Script::Utility
