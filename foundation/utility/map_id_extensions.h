#pragma once

#include <string>

#include "foundation/utility/map_id.h"

namespace Kordel::Script::Core::Extensions {

class MapIdExtensions {
 public:
  // The number, not the enumerator's name: map locks and lock timers are keyed by it.
  static std::string AsString(Ascendo::Config::MapId id);
};

}  // namespace Kordel::Script::Core::Extensions
