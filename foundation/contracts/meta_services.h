#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/contracts/map_catalogue.h"
#include "platform/content/asset.h"
#include "platform/reactive/observable.h"

// The map locks, as the start-up and the screens reach them.
namespace Kordel::Script::Meta {

// What a locked map shows (the time left, "Unlock with ad").
class ILockDisplayInfo {
 public:
  virtual ~ILockDisplayInfo() = default;
  virtual std::string StatusText() const = 0;
};

// Locks of the maps by map id (the decimal text of the map number).
class IMapLockService {
 public:
  virtual ~IMapLockService() = default;
  virtual void Register(const std::vector<const MapViewDataConfig*>& configs) = 0;
  virtual bool IsLocked(const std::string& mapId) = 0;
  virtual void PerformAction(const std::string& mapId) = 0;
  virtual platform::reactive::Observable<bool> ObserveLockState(const std::string& mapId) = 0;
  // Null values for a map without display information.
  virtual platform::reactive::Observable<std::shared_ptr<const ILockDisplayInfo>> ObserveDisplayInfo(
      const std::string& mapId) = 0;
};

// What the climb asks of the offers: whether an offer is on show, and to open it.
class IOfferController {
 public:
  virtual ~IOfferController() = default;
  // The offer of that store product exists and its state is Active.
  virtual bool IsOfferActive(const std::string& sku) = 0;
  virtual void InvokeOpenOffer(const std::string& sku, const std::string& description) = 0;
};


}  // namespace Kordel::Script::Meta
