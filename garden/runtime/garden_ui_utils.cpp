/*
 * Finds the point of a canvas rectangle that covers a world object by going from world to screen
 * through the camera, then into the rectangle's local space and back out to world space.
 */
#include "garden/runtime/garden_ui_utils.h"

#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace Torvel::MiniGame::Garden {

platform::Vector3 GardenUIUtils::GetUIWorldPositionFromWorldObject(const platform::Transform& worldObject,
                                                                   const platform::render::Camera& worldCamera,
                                                                   const platform::ui::RectTransform& canvasRect) {
  const platform::Vector3 screen = worldCamera.WorldToScreenPoint(worldObject.Position());
  // Only x and y go on, so the object's distance from the camera does not reach the result.
  const platform::Vector2 local = canvasRect.ScreenPointToLocal(platform::Vector2(screen.x, screen.y));
  return canvasRect.LocalToWorld(local);
}

}  // namespace Torvel::MiniGame::Garden
