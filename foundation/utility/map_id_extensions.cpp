#include "foundation/utility/map_id_extensions.h"

namespace Kordel::Script::Core::Extensions {

std::string MapIdExtensions::AsString(Ascendo::Config::MapId id) { return std::to_string(static_cast<int>(id)); }

}  // namespace Kordel::Script::Core::Extensions
