#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/asset.h"
#include "platform/reactive/observable.h"

// The map catalogue and the map locks, as the start-up and the screens reach them.
namespace Kordel::Script::Meta {

// The lock condition asset of a map; its contents belong to the map-lock layer.
class MapLockChain : public platform::ConfigAsset {};

// The catalogue entry of one map (the fields the start-up reads).
class MapViewDataConfig : public platform::ConfigAsset {
 public:
  std::string _mapName;
  std::string _sceneName;
  int _mapId = 0;
  platform::AssetRef<MapLockChain> _lockChain;
  // The map's position; analytics report it as the mini-game order.
  int _order = 0;
  const std::string& MapName() const { return _mapName; }
  const std::string& SceneName() const { return _sceneName; }
  int Order() const { return _order; }
};

// Every map's catalogue entry.
class MapViewList : public platform::ConfigAsset {
 public:
  std::vector<platform::AssetRef<MapViewDataConfig>> _maps;
};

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

}  // namespace Kordel::Script::Meta
