#pragma once

#include "platform/core/math.h"

namespace platform {
class Transform;
namespace render {
class Camera;
}
namespace ui {
class RectTransform;
}
}  // namespace platform

namespace Torvel::MiniGame::Garden {

class GardenUIUtils {
 public:
  // Where a UI element over a world object goes: the object's screen point, as a point of the
  // (screen-space) canvas rectangle at depth 0, in world space.
  static platform::Vector3 GetUIWorldPositionFromWorldObject(const platform::Transform& worldObject,
                                                             const platform::render::Camera& worldCamera,
                                                             const platform::ui::RectTransform& canvasRect);
};

}  // namespace Torvel::MiniGame::Garden
