#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/core/math.h"

namespace Kordel::Script::Core::Ascendo {

struct HeightLevel {
  float Height = 0;
  platform::Vector2 Size;  // x and z
  platform::Color Color = platform::Color::White();
};

// Editor aid: flat boxes at the course's height levels. Nothing in the running game reads it.
class HeightLevelMarker final : public platform::Component {
 public:
  static constexpr float BoxThickness = 0.1f;

  struct DebugBox {
    platform::Vector3 Center;
    platform::Vector3 Size;
    platform::Color Color;
  };

  std::vector<HeightLevel> _heightLevels;
  bool _needDrawGizmos = false;

  void OnDebugDraw() override;
  // The boxes of the last debug draw.
  const std::vector<DebugBox>& DrawnBoxes() const { return _drawn; }

 private:
  std::vector<DebugBox> _drawn;
};

}  // namespace Kordel::Script::Core::Ascendo
