#pragma once

#include <string>
#include <vector>

#include "foundation/contracts/meta_services.h"

namespace Kordel::Script::Meta {

// Records which maps were registered; the map-lock layer replaces it.
class MapLockServiceStandIn final : public IMapLockService {
 public:
  void Register(const std::vector<const MapViewDataConfig*>& configs) override;
  const std::vector<std::string>& Registered() const { return registered_; }

 private:
  std::vector<std::string> registered_;
};

}  // namespace Kordel::Script::Meta
