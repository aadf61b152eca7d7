/*
 * Takes cameras in one engine through disabling, deactivating, retagging and destruction, asks for
 * the main camera after each change, then asks again under a fresh engine.
 */
#include "platform/engine/camera.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace platform {
namespace {

Camera& MakeCamera(const char* tag) {
  auto& object = GameObject::Create("Camera");
  object.SetTag(tag);
  return object.AddComponent<Camera>();
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMain) {
  {
    Engine engine;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto& untagged = MakeCamera("Untagged");
    auto& first = MakeCamera(Camera::MainCameraTag);
    auto& second = MakeCamera(Camera::MainCameraTag);
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    // The kept answer, first, fails the enabled check, so the scan runs again and reaches second.
    EXPECT_EQ(Camera::Main(), &second);
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // The tag is compared at lookup, so retagging an existing object is enough.
    untagged.GetGameObject().SetTag(Camera::MainCameraTag);
    EXPECT_EQ(Camera::Main(), &untagged);
    Object::DestroyNow(untagged.GetGameObject());
    EXPECT_EQ(Camera::Main(), nullptr);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &first);
  }
  // The answer kept from an engine that has gone is not handed out.
  Engine next;
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace platform
