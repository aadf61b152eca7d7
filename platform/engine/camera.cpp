/*
 * Answers which camera is main by keeping the last hit and scanning the engine's cameras again
 * once that hit no longer qualifies.
 */
#include "platform/engine/camera.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace platform {

namespace {

bool IsMain(const Camera& camera) {
  return camera.IsActiveAndEnabled() && camera.GetGameObject().CompareTag(Camera::MainCameraTag);
}

}  // namespace

Camera* Camera::Main() {
  static Ref<Camera> cached;
  // A kept camera that still qualifies wins, even if one earlier in the scan has qualified since.
  if (Camera* known = cached.Get(); known && !known->IsPendingDestroy() && IsMain(*known)) return known;
  cached.Reset();
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  for (Camera* camera : engine->FindObjectsOfType<Camera>()) {
    if (!camera->IsPendingDestroy() && IsMain(*camera)) {
      cached.Reset(camera);
      return camera;
    }
  }
  return nullptr;
}

}  // namespace platform
