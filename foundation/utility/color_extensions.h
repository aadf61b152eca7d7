#pragma once

#include "platform/core/math.h"

namespace Kordel::Script::Core::Extensions {

class ColorExtensions {
 public:
  static constexpr platform::Color WithAlpha(platform::Color color, float alpha) {
    color.a = alpha;
    return color;
  }
};

}  // namespace Kordel::Script::Core::Extensions
