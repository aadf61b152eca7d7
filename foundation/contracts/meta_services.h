#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/asset.h"
#include "platform/reactive/observable.h"

namespace Kordel::Script::Data {
class AccountDataController;
}
namespace Kordel::Script::Currencies {
class ICurrencyProvider;
}
namespace Corvane::PanelManager {
class IPanelManager;
}

// Where a gain comes from; the member name is the source text of the account and analytics.
namespace Kordel::Script::Meta::RewardSystem {
enum class RewardSourceType {
  None = 0, FortuneWheel = 1, Chest = 2, League = 3, CollectibleItem = 4, Ads = 5,
  InAppPurchase = 6, Offer = 7, QuestSequence = 8, Scene = 9, MapQuest = 10, Interstitial = 11,
};
}  // namespace Kordel::Script::Meta::RewardSystem

// The least the start-up and the screens need of the meta layer, until that layer lands.
namespace Kordel::Script::Meta {

// The rarity of a skin or an emotion.
enum class SkinType { Default = 0, Common = 1, Rare = 2, Epic = 3, Legendary = 4 };

class CharacterSkinManager;

// The reward packs of one kind of chest; a collectable chest hands its own to the chest window.
class ChestRewardsConfig : public platform::ConfigAsset {};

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
