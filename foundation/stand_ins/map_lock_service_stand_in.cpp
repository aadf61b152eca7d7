#include "foundation/stand_ins/map_lock_service_stand_in.h"

namespace Kordel::Script::Meta {

void MapLockServiceStandIn::Register(const std::vector<const MapViewDataConfig*>& configs) {
  for (const auto* config : configs) registered_.push_back(config->MapName());
}

}  // namespace Kordel::Script::Meta
