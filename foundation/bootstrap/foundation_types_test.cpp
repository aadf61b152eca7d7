#include "foundation/bootstrap/foundation_types.h"

#include <gtest/gtest.h>

#include "foundation/event_bus/event_bus.h"
#include "foundation/loading/loading_overlay.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/utility/application_update_manager.h"
#include "foundation/utility/device_performance_checker.h"
#include "foundation/utility/height_level_marker.h"
#include "foundation/utility/look_at_camera.h"
#include "foundation/utility/skybox_changer.h"
#include "platform/content/scene_loader.h"
#include "platform/content/testing/content_test_types.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace Kordel::Script {
namespace {

// Every component the foundation offers to scenes can be placed by a scene file, fields and all.
TEST(FoundationTypes, SceneFilesPlaceTheDeviceBehavioursAndTheEventBus) {
  RegisterFoundationTypes();
  platform::LogCapture capture(true);
  platform::testing::TempContent content;
  content.Write("Materials/Night", R"({"$type": "Platform.Render.Material", "guid": "3c2b1a09-8f7e-4d6c-9b5a-4e3d2c1b0a99"})");
  content.Write("Scenes/Placed", R"({"objects": [
    {"name": "Bus", "components": [{"type": "EventBus"}]},
    {"name": "Governor", "components": [{"type": "DevicePerformanceChecker",
        "fields": {"_checkInterval": 5, "_lowEndFpsThreshold": 25}}]},
    {"name": "Updates", "components": [{"type": "ApplicationUpdateManager"}]},
    {"name": "Sign", "components": [{"type": "LookAtCamera", "fields": {"_alternativeLookAt": true}}]},
    {"name": "Sky", "components": [{"type": "SkyboxChanger", "fields": {"newSkybox": {"path": "Materials/Night"}}}]},
    {"name": "Heights", "components": [{"type": "HeightLevelMarker", "fields": {"_needDrawGizmos": true,
        "_heightLevels": [{"Height": 10, "Size": {"x": 4, "y": 6}, "Color": {"r": 1, "g": 0, "b": 0, "a": 1}}]}}]}
  ]})");
  platform::Engine engine;
  platform::LoadScene("Placed");
  engine.AdvanceFrames(3);
  ASSERT_EQ(engine.ActiveScene().Name(), "Placed") << (capture.Lines().empty() ? "" : capture.Lines().back());
  EXPECT_NE(engine.FindFirstObjectOfType<Project::Scripts::EventBus::EventBus>(), nullptr);
  auto* governor = engine.FindFirstObjectOfType<Utility::DevicePerformanceChecker>();
  ASSERT_NE(governor, nullptr);
  EXPECT_EQ(governor->_checkInterval, 5);
  EXPECT_EQ(governor->_lowEndFpsThreshold, 25);
  EXPECT_NE(engine.FindFirstObjectOfType<Utility::ApplicationUpdateManager>(), nullptr);
  auto* sign = engine.FindFirstObjectOfType<Utility::LookAtCamera>();
  ASSERT_NE(sign, nullptr);
  EXPECT_TRUE(sign->_alternativeLookAt);
  auto* sky = engine.FindFirstObjectOfType<Utility::SkyboxChanger>();
  ASSERT_NE(sky, nullptr);
  ASSERT_TRUE(sky->newSkybox);
  EXPECT_EQ(sky->newSkybox->AssetName(), "Night");
  auto* heights = engine.FindFirstObjectOfType<Core::Ascendo::HeightLevelMarker>();
  ASSERT_NE(heights, nullptr);
  EXPECT_TRUE(heights->_needDrawGizmos);
  ASSERT_EQ(heights->_heightLevels.size(), 1u);
  EXPECT_EQ(heights->_heightLevels[0].Height, 10);
  EXPECT_EQ(heights->_heightLevels[0].Size.y, 6);
}

// A screen opens by its run-time type with nothing but the registration having named it (run on
// its own, as CTest runs each test, nothing else names it first).
TEST(FoundationTypes, EveryScreenOpensByItsRunTimeType) {
  RegisterFoundationTypes();
  const std::type_index loading = typeid(UI::Controller::LoadingOverlayController);
  const auto* declared = Corvane::PanelManager::PanelTypeRegistry::Find(loading);
  ASSERT_NE(declared, nullptr);
  EXPECT_EQ(declared->meta.AssetId, "Overlay/LoadingOverlay");
  platform::LogCapture capture(true);
  platform::Engine engine;
  Corvane::PanelManager::PanelManager panels;
  panels.OpenPanels({loading});
  EXPECT_TRUE(panels.IsLoaded(loading));
}

}  // namespace
}  // namespace Kordel::Script
