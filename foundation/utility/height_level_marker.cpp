#include "foundation/utility/height_level_marker.h"

#include "platform/engine/transform.h"

namespace Kordel::Script::Core::Ascendo {

void HeightLevelMarker::OnDebugDraw() {
  _drawn.clear();
  if (!_needDrawGizmos) return;
  const platform::Vector3 origin = GetTransform().Position();
  for (const HeightLevel& level : _heightLevels) {
    _drawn.push_back({origin + platform::Vector3{0, level.Height, 0},
                      platform::Vector3{level.Size.x, BoxThickness, level.Size.y}, level.Color});
  }
}

}  // namespace Kordel::Script::Core::Ascendo
