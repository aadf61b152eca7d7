#include "platform/camera/virtual_camera.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"

namespace platform::camera {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
  EXPECT_LT(Vector3::Distance(a, b), tolerance)
      << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

class VirtualCameraTest : public ::testing::Test {
 protected:
  VirtualCameraTest() {
    auto& main = GameObject::Create("Main Camera");
    main.SetTag(render::Camera::MainCameraTag);
    mainCamera = &main.AddComponent<render::Camera>();
    auto& track = GameObject::Create("track");
    track.GetTransform().SetPosition({0, 5, 0});
    path = &track.AddComponent<DollyPath>();
    path->SetWaypoints({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    auto& cam = GameObject::Create("overview");
    cam.SetActive(false);
    dolly = &cam.AddComponent<TrackedDolly>();
    dolly->path = Ref<DollyPath>(*path);
    vcam = &cam.AddComponent<VirtualCamera>();
  }
  Vector3 MainPosition() const { return mainCamera->GetTransform().Position(); }

  Engine engine;
  render::Camera* mainCamera = nullptr;
  DollyPath* path = nullptr;
  TrackedDolly* dolly = nullptr;
  VirtualCamera* vcam = nullptr;
};

TEST_F(VirtualCameraTest, TheMainCameraRidesTheDollyAtItsPathPosition) {
  vcam->GetGameObject().SetActive(true);
  struct Case {
    float position;
    Vector3 expected;
  };
  for (auto [position, expected] : {Case{0, {0, 5, 0}}, Case{0.5f, {10, 5, 0}}, Case{1, {20, 5, 0}}}) {
    dolly->pathPosition = position;
    engine.Tick(1.0 / 60);
    ExpectNear(MainPosition(), expected, 0.05f);
    EXPECT_GT(mainCamera->GetTransform().Forward().x, 0.99f) << "looking along the path";
  }

  // A look-at target turns it; a tween drives the path position like the fly-through does.
  auto& target = GameObject::Create("target");
  target.GetTransform().SetPosition({10, 0, 10});
  vcam->lookAt = Ref<Transform>(target.GetTransform());
  dolly->pathPosition = 0;
  auto ride = tween::Tween::To([&] { return dolly->pathPosition; }, [&](float v) { dolly->pathPosition = v; }, 1.0f, 2.0f)
                   .SetEase(tween::Ease::Linear);
  engine.AdvanceSeconds(1.0);
  ExpectNear(MainPosition(), {10, 5, 0}, 0.3f);
  ExpectNear(mainCamera->GetTransform().Forward(), Vector3{0, -5, 10}.Normalized(), 0.05f);
}

TEST_F(VirtualCameraTest, TheHighestPriorityLiveCameraWinsAndNoneLeavesTheMainCameraAlone) {
  mainCamera->GetTransform().SetPosition({1, 2, 3});
  engine.Tick(1.0 / 60);
  ExpectNear(MainPosition(), {1, 2, 3}, 1e-4f);

  auto& other = GameObject::Create("close-up");
  auto& follow = GameObject::Create("player");
  follow.GetTransform().SetPosition({50, 0, 0});
  auto& closeUp = other.AddComponent<VirtualCamera>();
  closeUp.follow = Ref<Transform>(follow.GetTransform());
  closeUp.followOffset = {0, 2, -4};
  closeUp.priority = 5;
  vcam->GetGameObject().SetActive(true);
  engine.Tick(1.0 / 60);
  ExpectNear(MainPosition(), {0, 5, 0}, 0.05f);
  closeUp.priority = 20;
  engine.Tick(1.0 / 60);
  ExpectNear(MainPosition(), {50, 2, -4}, 1e-3f);
  closeUp.SetEnabled(false);
  engine.Tick(1.0 / 60);
  ExpectNear(MainPosition(), {0, 5, 0}, 0.05f);
  vcam->GetGameObject().SetActive(false);
  mainCamera->GetTransform().SetPosition({1, 2, 3});
  engine.Tick(1.0 / 60);
  ExpectNear(MainPosition(), {1, 2, 3}, 1e-4f);
}

}  // namespace
}  // namespace platform::camera
