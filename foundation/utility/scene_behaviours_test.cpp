#include <gtest/gtest.h>

#include "foundation/utility/height_level_marker.h"
#include "foundation/utility/look_at_camera.h"
#include "foundation/utility/skybox_changer.h"
#include "platform/render/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/render_settings.h"

namespace Kordel::Script::Utility {
namespace {

using platform::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class SceneBehavioursTest : public ::testing::Test {
 protected:
  platform::render::Camera& MakeCamera(Vector3 position, Vector3 angles) {
    auto& object = platform::GameObject::Create("Main Camera");
    object.SetTag(platform::render::Camera::MainCameraTag);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(angles);
    return object.AddComponent<platform::render::Camera>();
  }
  LookAtCamera& MakeBillboard(bool alternative) {
    auto& object = platform::GameObject::Create("Sign");
    object.GetTransform().SetEulerAngles({0, 0, 15});
    auto& billboard = object.AddComponent<LookAtCamera>();
    billboard.SetAlternativeLookAt(alternative);
    return billboard;
  }

  platform::Engine engine;
};

TEST_F(SceneBehavioursTest, BillboardFacesTheCameraInBothModes) {
  MakeCamera({0, 0, -10}, {20, 30, 5});
  auto& facing = MakeBillboard(false);
  auto& copying = MakeBillboard(true);
  engine.Tick(1.0 / 60);
  EXPECT_TRUE(facing.IsInit());
  ExpectNear(facing.GetTransform().Forward(), {0, 0, -1});
  const Vector3 angles = copying.GetTransform().EulerAngles();
  EXPECT_NEAR(angles.x, 20, 1e-2f);
  EXPECT_NEAR(angles.y, 30, 1e-2f);
  EXPECT_NEAR(angles.z, 15, 1e-2f);  // its own roll stays
}

TEST_F(SceneBehavioursTest, BillboardTurnsOnceALateCameraIsFound) {
  auto& facing = MakeBillboard(false);
  auto& copying = MakeBillboard(true);
  engine.Tick(1.0 / 60);
  EXPECT_FALSE(facing.IsInit());
  auto& camera = MakeCamera({10, 0, 0}, {0, 90, 0});
  engine.Tick(1.0 / 60);  // found this frame, used from the next
  ExpectNear(facing.GetTransform().Forward(), {0, 0, 1});
  engine.Tick(1.0 / 60);
  EXPECT_TRUE(facing.IsInit());
  ExpectNear(facing.GetTransform().Forward(), {1, 0, 0});
  EXPECT_NEAR(copying.GetTransform().EulerAngles().y, 90, 1e-2f);

  // A destroyed camera is looked up again; a replacement is followed.
  platform::Object::DestroyNow(camera.GetGameObject());
  MakeCamera({-10, 0, 0}, {0, 0, 0});
  engine.AdvanceFrames(2);
  ExpectNear(facing.GetTransform().Forward(), {-1, 0, 0});
}

TEST_F(SceneBehavioursTest, HeightMarkerDrawsOneFlatBoxPerLevelWhenAsked) {
  using Core::Ascendo::HeightLevelMarker;
  auto& object = platform::GameObject::Create("Heights");
  object.GetTransform().SetPosition({1, 2, 3});
  auto& marker = object.AddComponent<HeightLevelMarker>();
  marker._heightLevels = {{10, {4, 6}, platform::Color(1, 0, 0)}, {25, {8, 2}, platform::Color(0, 1, 0)}};
  marker.OnDebugDraw();
  EXPECT_TRUE(marker.DrawnBoxes().empty());
  marker._needDrawGizmos = true;
  marker.OnDebugDraw();
  ASSERT_EQ(marker.DrawnBoxes().size(), 2u);
  ExpectNear(marker.DrawnBoxes()[1].Center, {1, 27, 3});
  ExpectNear(marker.DrawnBoxes()[1].Size, {8, 0.1f, 2});
  EXPECT_EQ(marker.DrawnBoxes()[1].Color.g, 1.0f);
  ExpectNear(marker.DrawnBoxes()[0].Center, {1, 12, 3});
}

}  // namespace
}  // namespace Kordel::Script::Utility
