#pragma once

#include <string>
#include <vector>

#include "foundation/contracts/meta_services.h"
#include "foundation/currency/currency.h"
#include "foundation/utility/guid_asset.h"
#include "platform/content/asset.h"
#include "platform/core/math.h"

namespace Kordel::Script::Core::Emotions {

// One emotion: its dance state and its shop entry. Saved data names it by its GUID.
class EmotionDataConfig : public Utility::GuidAsset {
 public:
  std::string AnimationName;
  std::string ViewName;
  Meta::SkinType Rarity = Meta::SkinType::Default;
  std::string IconEmotion;
  int Cost = 0;
  Currencies::CurrencyType CurrencyType = Currencies::CurrencyType::Star;
  std::string _sku;
  platform::Vector2 _sizeIcon{320, 320};
  platform::Vector2 _positionIcon{0, 160};
  bool IsPurchasable = true;
  Meta::RewardSystem::RewardSourceType Source = Meta::RewardSystem::RewardSourceType::None;
  platform::AssetRef<Meta::MapViewDataConfig> _mapViewDataConfig;

  const std::string& SKU() const { return _sku; }
  platform::Vector2 SizeIcon() const { return _sizeIcon; }
  platform::Vector2 PositionIcon() const { return _positionIcon; }
  // Empty when the emotion belongs to no map.
  std::string MapSceneName() const { return _mapViewDataConfig ? _mapViewDataConfig->SceneName() : std::string(); }
};

// Every emotion of the game.
class DanceAnimationConfig : public platform::ConfigAsset {
 public:
  std::vector<platform::AssetRef<EmotionDataConfig>> _emotionsData;

  const std::vector<platform::AssetRef<EmotionDataConfig>>& EmotionsData() const { return _emotionsData; }
  // The dance state of the first emotion with that GUID; empty when the list has none.
  std::string GetAnimationName(const std::string& guid) const;
  bool Contains(const std::string& guid) const;
};

}  // namespace Kordel::Script::Core::Emotions
