#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/asset.h"

namespace Kordel::Script::Data {
class AccountDataController;
}
namespace Kordel::Script::Currencies {
class ICurrencyProvider;
}
namespace Corvane::PanelManager {
class IPanelManager;
}

// The least the start-up needs of the meta layer, until that layer lands.
namespace Kordel::Script::Meta {

class CharacterSkinManager;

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

class IMapLockService {
 public:
  virtual ~IMapLockService() = default;
  virtual void Register(const std::vector<const MapViewDataConfig*>& configs) = 0;
};

// The services handed to every reward.
class IRewardServicesProvider {
 public:
  virtual ~IRewardServicesProvider() = default;
};

class RewardServicesProvider final : public IRewardServicesProvider {
 public:
  Data::AccountDataController* DataController = nullptr;
  Currencies::ICurrencyProvider* CurrencyProvider = nullptr;
  CharacterSkinManager* SkinManager = nullptr;
  Corvane::PanelManager::IPanelManager* PanelManager = nullptr;
  bool AutoBuy = false;
};

}  // namespace Kordel::Script::Meta
