#pragma once

#include <string>
#include <vector>

#include "foundation/contracts/meta_services.h"
#include "foundation/currency/currency.h"
#include "foundation/utility/guid_asset.h"
#include "meta/rewards/reward_source_type.h"
#include "meta/skins/skin_type.h"
#include "platform/content/asset.h"
#include "platform/core/math.h"

namespace Kordel::Script::Meta {

// One skin's configuration; its GUID is the id the account stores.
class CharacterSkinAssetData : public Utility::GuidAsset {
 public:
  std::string _nameSkin = "DemoSkin";
  // The playable character spawned with this skin.
  platform::AssetRef<platform::Template> _characterShooterControllerTemplate;
  // The model the menus show.
  platform::AssetRef<platform::Template> _viewTemplate;
  std::string _skinIcon;
  SkinType _skinType = SkinType::Default;
  int _price = 0;
  Currencies::CurrencyType _currencyType = Currencies::CurrencyType::Coin;
  bool _isPurchasable = true;
  RewardSystem::RewardSourceType _skinSource = RewardSystem::RewardSourceType::None;
  // The offer that grants it; -1 for none.
  int _sku = -1;
  platform::Vector2 _sizeIcon{580, 580};
  platform::Vector2 _positionIcon{0, 65};
  platform::AssetRef<MapViewDataConfig> _mapViewDataConfig;

  const std::string& NameSkin() const { return _nameSkin; }
  // The tied map's scene; empty without one.
  std::string MapSceneName() const { return _mapViewDataConfig ? _mapViewDataConfig->SceneName() : std::string(); }
};

// Every skin, and the ones every player owns.
class CharacterSkinsConfig : public platform::ConfigAsset {
 public:
  // Positions in _skins; the first one is also the skin a new player wears.
  std::vector<int> _defaultSkinsIndex;
  std::vector<platform::AssetRef<CharacterSkinAssetData>> _skins;

  // A new list each time.
  std::vector<platform::AssetRef<CharacterSkinAssetData>> Skins() const { return _skins; }
  void Validate(std::vector<std::string>& errors) const override;
};

}  // namespace Kordel::Script::Meta
