#include <gtest/gtest.h>

#include "platform/content/scene_loader.h"
#include "platform/content/testing/content_test_types.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace platform::physics {
namespace {

TEST(PhysicsContent, ABodyFromSceneDataFallsOntoAFloorFromSceneData) {
  RegisterPhysicsContentTypes();
  testing::TempContent content;
  content.Write("Scenes/Drop", R"({"objects": [
    {"name": "Floor", "components": [{"type": "Platform.Physics.BoxCollider", "fields": {"size": {"x": 10, "y": 1, "z": 10}}}]},
    {"name": "Crate", "transform": {"position": {"x": 0, "y": 5, "z": 0}},
     "components": [{"type": "Platform.Physics.SphereCollider", "fields": {"radius": 0.5}},
                    {"type": "Platform.Physics.Rigidbody", "fields": {"mass": 2}}]}]})");
  Engine engine;
  auto load = LoadScene("Drop");
  engine.AdvanceFrames(3);
  ASSERT_TRUE(load.Succeeded()) << load.Error();
  engine.AdvanceSeconds(3.0);
  GameObject* crate = engine.Find("Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_NEAR(crate->GetTransform().Position().y, 1.0f, 0.05f);  // floor top at 0.5, radius 0.5
  EXPECT_FLOAT_EQ(crate->GetComponent<Rigidbody>()->Mass(), 2.0f);
}

}  // namespace
}  // namespace platform::physics
