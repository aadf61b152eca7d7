#pragma once

#include <algorithm>

namespace Kordel::Script::Core::Extensions {

class ClampExtensions {
 public:
  // With min above max the result is max, as min(max(value, min), max) gives.
  static constexpr int Clamp(int value, int min, int max) { return std::min(std::max(value, min), max); }
};

}  // namespace Kordel::Script::Core::Extensions
