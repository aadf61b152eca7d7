#pragma once

#include <string>
#include <vector>

#include "characters/emotions/i_emotion_catalogue.h"
#include "foundation/currency/currency.h"
#include "foundation/utility/guid_asset.h"
#include "meta/rewards/reward_source_type.h"
#include "meta/skins/skin_type.h"
#include "platform/content/asset.h"
#include "platform/core/math.h"

namespace Kordel::Script::Core::Emotions {

// One dance emotion; its GUID is the id the account stores.
class EmotionDataConfig : public Utility::GuidAsset {
 public:
  std::string AnimationName;
  // Display name, also the analytics name.
  std::string ViewName;
  Meta::SkinType Rarity = Meta::SkinType::Default;
  std::string IconEmotion;
  int Cost = 0;
  Currencies::CurrencyType CurrencyType = Currencies::CurrencyType::Coin;
  // The offer that grants it; -1 for none.
  int SKU = -1;
  platform::Vector2 SizeIcon{580, 580};
  platform::Vector2 PositionIcon{0, 65};
  bool IsPurchasable = true;
  Meta::RewardSystem::RewardSourceType Source = Meta::RewardSystem::RewardSourceType::None;
  std::string MapSceneName;
};

// Every emotion, in order.
class DanceAnimationConfig : public platform::ConfigAsset, public IEmotionCatalogue {
 public:
  // Owned and worn by every new account.
  static constexpr const char* DefaultEmotionGuid = "ab81136d-a3ad-424d-8c2f-ca0c844777d7";

  std::vector<platform::AssetRef<EmotionDataConfig>> EmotionsData;

  // The emotion with that GUID, or null.
  const EmotionDataConfig* Find(const std::string& guid) const;
  // Its animation state; empty for a GUID no emotion has.
  std::string GetAnimationName(const std::string& guid) const override;
  bool HasEmotion(const std::string& guid) const override { return Find(guid) != nullptr; }
  std::string RandomEmotionGuid() const override;
  void Validate(std::vector<std::string>& errors) const override;
};

}  // namespace Kordel::Script::Core::Emotions
