#include <gtest/gtest.h>

#include "platform/camera/virtual_camera.h"
#include "platform/content/scene_loader.h"
#include "platform/content/testing/content_test_types.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/splines/spline_container.h"

namespace platform::camera {
namespace {

// A map scene as authored: two static platforms with a jump link, the surface, a bot agent,
// a track spline and a fly-through camera on a dolly.
TEST(MapContent, AMapSceneFromDataHasItsNavMeshSplineAndDolly) {
  physics::RegisterPhysicsContentTypes();
  render::RegisterRenderContentTypes();
  navigation::RegisterNavigationContentTypes();
  splines::RegisterSplineContentTypes();
  RegisterCameraContentTypes();
  testing::TempContent content;
  content.Write("Scenes/Course", R"({"objects": [
    {"name": "Left", "static": true, "transform": {"position": {"x": -3, "y": 0.5, "z": 0}},
     "components": [{"type": "Platform.Physics.BoxCollider", "fields": {"size": {"x": 4, "y": 1, "z": 4}}}]},
    {"name": "Right", "static": true, "transform": {"position": {"x": 3, "y": 0.5, "z": 0}},
     "components": [{"type": "Platform.Physics.BoxCollider", "fields": {"size": {"x": 4, "y": 1, "z": 4}}}]},
    {"name": "NavMeshLink", "transform": {"position": {"x": 0, "y": 1, "z": 0}},
     "components": [{"type": "Platform.Navigation.NavMeshLink",
                     "fields": {"startPoint": {"x": -1.8, "y": 0, "z": 0}, "endPoint": {"x": 1.8, "y": 0, "z": 0},
                                "area": 2}}]},
    {"name": "Surface", "components": [{"type": "Platform.Navigation.NavMeshSurface", "fields": {"agentClimb": 0.5}}]},
    {"name": "Bot", "transform": {"position": {"x": -3.5, "y": 1, "z": 0}},
     "components": [{"type": "Platform.Navigation.NavMeshAgent", "fields": {"speed": 5, "stoppingDistance": 0.25}}]},
    {"name": "Track", "components": [{"type": "Platform.Splines.SplineContainer", "fields": {"splines": [
       {"closed": false, "knots": [
         {"position": {"x": 0, "y": 0, "z": 0}, "tangentOut": {"x": 0, "y": 0, "z": 1}},
         {"position": {"x": 0, "y": 0, "z": 3}, "tangentIn": {"x": 0, "y": 0, "z": -1}}]}]}}]},
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Platform.Render.Camera"}]},
    {"name": "Path", "id": 20, "transform": {"position": {"x": 0, "y": 10, "z": 0}},
     "components": [{"type": "Platform.Camera.DollyPath", "id": 21,
                     "fields": {"waypoints": [{"x": 0, "y": 0, "z": 0}, {"x": 0, "y": 0, "z": 30}]}}]},
    {"name": "Overview", "components": [
       {"type": "Platform.Camera.TrackedDolly", "fields": {"path": {"ref": 21}, "pathPosition": 0.5}},
       {"type": "Platform.Camera.VirtualCamera", "fields": {"priority": 20}}]}]})");
  Engine engine;
  auto load = LoadScene("Course");
  engine.AdvanceFrames(3);
  ASSERT_TRUE(load.Succeeded()) << load.Error();

  using namespace navigation;
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-3, 1, 0}, {3, 1, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << "the authored link joins the platforms";
  auto* bot = engine.Find("Bot")->GetComponent<NavMeshAgent>();
  EXPECT_TRUE(bot->IsOnNavMesh());
  EXPECT_EQ(bot->speed, 5);

  auto* track = engine.Find("Track")->GetComponent<splines::SplineContainer>();
  EXPECT_NEAR(track->CalculateLength(), 3, 1e-3f);
  EXPECT_NEAR(track->EvaluatePosition(0.5f).z, 1.5f, 0.02f);

  auto* main = render::Camera::Main();
  ASSERT_NE(main, nullptr);
  EXPECT_NEAR(main->GetTransform().Position().z, 15, 0.1f);
  EXPECT_NEAR(main->GetTransform().Position().y, 10, 1e-3f);
}

}  // namespace
}  // namespace platform::camera
