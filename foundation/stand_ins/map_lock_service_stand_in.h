#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/contracts/meta_services.h"
#include "platform/reactive/observable.h"

namespace Kordel::Script::Meta {

// Records which maps were registered and answers every map as unlocked; the map-lock layer
// replaces it.
class MapLockServiceStandIn final : public IMapLockService {
 public:
  void Register(const std::vector<const MapViewDataConfig*>& configs) override;
  bool IsLocked(const std::string&) override { return false; }
  void PerformAction(const std::string&) override {}
  platform::reactive::Observable<bool> ObserveLockState(const std::string&) override {
    return platform::reactive::Return(false);
  }
  platform::reactive::Observable<std::shared_ptr<const ILockDisplayInfo>> ObserveDisplayInfo(
      const std::string&) override {
    return platform::reactive::Return(std::shared_ptr<const ILockDisplayInfo>());
  }
  const std::vector<std::string>& Registered() const { return registered_; }

 private:
  std::vector<std::string> registered_;
};

}  // namespace Kordel::Script::Meta
