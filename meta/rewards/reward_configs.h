#pragma once

#include <memory>
#include <string>

#include "foundation/account/account_data.h"
#include "foundation/contracts/meta_services.h"
#include "foundation/contracts/reward.h"
#include "meta/emotions/emotion_data_config.h"
#include "meta/rewards/reward_services_provider.h"
#include "meta/rewards/reward_source_type.h"
#include "meta/skins/character_skin_asset_data.h"
#include "platform/content/asset.h"

namespace Kordel::Script::Meta::League::Config {

using RewardSystem::IReward;
using RewardSystem::RewardSourceType;

// A gain as configuration. Configurations are shared assets and outlive the rewards they make.
class RewardConfigBase : public platform::ConfigAsset {
 public:
  // A new reward each call, bound to the source and the services; no other effect.
  virtual std::unique_ptr<IReward> GetReward(RewardSourceType source,
                                             IRewardServicesProvider& rewardServicesProvider) const = 0;
};

class ChestConfig : public RewardConfigBase {
 public:
  std::unique_ptr<IReward> GetReward(RewardSourceType source, IRewardServicesProvider& provider) const override;
};

class CurrencyConfig : public RewardConfigBase {
 public:
  int currencyAmount = 0;
  // False holds the balance event back until the granting screen publishes it.
  bool autoInvoke = true;
  int CurrencyAmount() const { return currencyAmount; }
  bool AutoInvoke() const { return autoInvoke; }
  std::unique_ptr<IReward> GetReward(RewardSourceType source, IRewardServicesProvider& provider) const override;
};

class StarConfig : public RewardConfigBase {
 public:
  int starAmount = 0;
  std::unique_ptr<IReward> GetReward(RewardSourceType source, IRewardServicesProvider& provider) const override;
};

class TicketRewardConfig : public RewardConfigBase {
 public:
  int ticketCount = 0;
  std::unique_ptr<IReward> GetReward(RewardSourceType source, IRewardServicesProvider& provider) const override;
};

class MapRewardConfig : public RewardConfigBase {
 public:
  platform::AssetRef<MapViewDataConfig> mapViewDataConfig;
  // The map's name; empty without a map.
  std::string MapId() const { return mapViewDataConfig ? mapViewDataConfig->MapName() : std::string(); }
  std::unique_ptr<IReward> GetReward(RewardSourceType source, IRewardServicesProvider& provider) const override;
};

class NoAdsRewardConfig : public RewardConfigBase {
 public:
  Data::AdsStatus adsStatus = Data::AdsStatus::ShowAds;
  std::unique_ptr<IReward> GetReward(RewardSourceType source, IRewardServicesProvider& provider) const override;
};

class SkinRewardConfigBase : public RewardConfigBase {
 public:
  platform::AssetRef<CharacterSkinAssetData> characterSkin;
  std::unique_ptr<IReward> GetReward(RewardSourceType source, IRewardServicesProvider& provider) const override;
};

class SkinRewardConfig : public SkinRewardConfigBase {
 public:
  // Given instead when the skin is already owned.
  platform::AssetRef<CurrencyConfig> onSkinCollected;
};

// A skin with no replacement.
class ConcreteSkinRewardConfig : public SkinRewardConfigBase {};

class EmotionRewardConfigBase : public RewardConfigBase {
 public:
  platform::AssetRef<Core::Emotions::EmotionDataConfig> emotionConfig;
  std::unique_ptr<IReward> GetReward(RewardSourceType source, IRewardServicesProvider& provider) const override;
};

class EmotionRewardConfig : public EmotionRewardConfigBase {
 public:
  // Given instead when the emotion is already owned.
  platform::AssetRef<CurrencyConfig> onEmotionCollected;
};

// An emotion with no replacement.
class ConcreteEmotionRewardConfig : public EmotionRewardConfigBase {};

// The icon of each reward source (the shop shows a skin's source with it).
struct RewardSourceIconProvider {
  RewardSystem::RewardSourceType RewardSourceType = RewardSystem::RewardSourceType::None;
  std::string Icon;
};

class RewardSourceIconConfig : public platform::ConfigAsset {
 public:
  std::vector<RewardSourceIconProvider> _providers;
  // False when the source has no icon.
  bool TryGetValue(RewardSourceType source, std::string& icon) const;
};

}  // namespace Kordel::Script::Meta::League::Config
