#include "app/window/view_camera.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace ascendo::window {
namespace {

using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;

// The GL matrix and the CPU projection (labels, world-space canvases) must put a point on the
// same pixel, and both must follow the engine's axes: +z ahead, +x right, +y up.
TEST(ViewCameraTest, MatrixAndScreenProjectionAgree) {
  struct Case {
    const char* what;
    ViewCamera camera;
  };
  ViewCamera plain;
  plain.position = {0, 0, 0};
  plain.rotation = Quaternion::Identity();
  ViewCamera turned;
  turned.position = {3, 2, -5};
  turned.rotation = Quaternion::Euler(25, -40, 10);
  turned.fieldOfView = 45;
  const Case cameras[] = {{"plain", plain}, {"turned", turned}};
  const Vector3 points[] = {{0, 0, 10}, {1, 2, 6}, {-4, -1, 20}, {2.5f, 0.5f, 3}};
  const Vector2 screen{1600, 900};
  for (const auto& c : cameras) {
    auto m = c.camera.ViewProjection(screen.x / screen.y);
    for (Vector3 p : points) {
      Vector3 world = c.camera.position + c.camera.rotation * p;  // p is in front of the eye
      float clip[4];
      for (int r = 0; r < 4; ++r)
        clip[r] = m[static_cast<std::size_t>(r)] * world.x + m[static_cast<std::size_t>(4 + r)] * world.y +
                  m[static_cast<std::size_t>(8 + r)] * world.z + m[static_cast<std::size_t>(12 + r)];
      ASSERT_GT(clip[3], 0) << c.what;
      Vector2 fromMatrix{(clip[0] / clip[3] + 1) * 0.5f * screen.x, (clip[1] / clip[3] + 1) * 0.5f * screen.y};
      float depth = clip[2] / clip[3];
      EXPECT_GT(depth, -1) << c.what;
      EXPECT_LT(depth, 1) << c.what;
      Vector2 s;
      float distance = 0;
      ASSERT_TRUE(c.camera.WorldToScreen(world, screen, s, &distance)) << c.what;
      EXPECT_NEAR(s.x, fromMatrix.x, 0.05f) << c.what;
      EXPECT_NEAR(s.y, fromMatrix.y, 0.05f) << c.what;
      EXPECT_NEAR(distance, p.z, 1e-3f) << c.what;
    }
  }
  Vector2 s;
  EXPECT_TRUE(plain.WorldToScreen({0, 0, 5}, screen, s));
  EXPECT_NEAR(s.x, 800, 1e-3f);
  EXPECT_NEAR(s.y, 450, 1e-3f);
  ASSERT_TRUE(plain.WorldToScreen({1, 1, 5}, screen, s));
  EXPECT_GT(s.x, 800);  // right is right, up is up
  EXPECT_GT(s.y, 450);
  EXPECT_FALSE(plain.WorldToScreen({0, 0, -5}, screen, s));
}

TEST(ViewCameraTest, FramingKeepsTheWholeBoxInView) {
  const platform::render::Bounds boxes[] = {
      {{0, 0, 0}, {8, 0.5f, 8}}, {{10, 3, -4}, {1, 6, 1}}, {{0, 0, 0}, {0, 0, 0}}, {{-50, 0, 20}, {40, 2, 5}}};
  for (float aspect : {16.0f / 9, 9.0f / 16}) {
    Vector2 screen{1000 * aspect, 1000};
    for (const auto& box : boxes) {
      ViewCamera camera = ViewCamera::Framing(box, aspect);
      for (int i = 0; i < 8; ++i) {
        Vector3 corner = box.center + Vector3{(i & 1) ? box.extents.x : -box.extents.x,
                                              (i & 2) ? box.extents.y : -box.extents.y,
                                              (i & 4) ? box.extents.z : -box.extents.z};
        Vector2 s;
        ASSERT_TRUE(camera.WorldToScreen(corner, screen, s));
        EXPECT_GE(s.x, 0);
        EXPECT_LE(s.x, screen.x);
        EXPECT_GE(s.y, 0);
        EXPECT_LE(s.y, screen.y);
      }
      EXPECT_GT(camera.position.y, box.center.y);  // from above
    }
  }
}

// The main camera's pose and lens are what the window looks through.
TEST(ViewCameraTest, FollowsASceneCamera) {
  platform::Engine engine;
  auto& go = platform::GameObject::Create("Main Camera");
  go.GetTransform().SetPosition({1, 8, -6});
  go.GetTransform().SetRotation(Quaternion::Euler(35, 20, 0));
  auto& source = go.AddComponent<platform::render::Camera>();
  source.fieldOfView = 40;
  source.farClipPlane = 300;
  ViewCamera camera = ViewCamera::From(source);
  EXPECT_EQ(camera.fieldOfView, 40);
  EXPECT_EQ(camera.farClip, 300);
  Vector2 s;
  ASSERT_TRUE(camera.WorldToScreen(go.GetTransform().Position() + go.GetTransform().Forward() * 10, {800, 600}, s));
  EXPECT_NEAR(s.x, 400, 1e-2f);
  EXPECT_NEAR(s.y, 300, 1e-2f);
  // A camera one unit to the right sees the same point one unit further left.
  Vector3 p = go.GetTransform().Position() + go.GetTransform().Forward() * 10;
  go.GetTransform().SetPosition(go.GetTransform().Position() + go.GetTransform().Right());
  Vector2 moved;
  ASSERT_TRUE(ViewCamera::From(source).WorldToScreen(p, {800, 600}, moved));
  EXPECT_LT(moved.x, s.x);
}

}  // namespace
}  // namespace ascendo::window
