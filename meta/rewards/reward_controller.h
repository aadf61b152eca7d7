#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "meta/rewards/reward_configs.h"

namespace Kordel::Script::Meta {
class CharacterSkinManager;
}

namespace Kordel::Script::Meta::Reward {

using League::Config::RewardConfigBase;

// Grants one configuration type through the bundle grant.
class IApplyRewardController {
 public:
  virtual ~IApplyRewardController() = default;
  virtual std::type_index GetRewardType() const = 0;
  // False when nothing was granted.
  virtual bool ApplyReward(const RewardConfigBase& rewardSOBase) = 0;
};

template <typename T>
class ApplyRewardControllerBase : public IApplyRewardController {
 public:
  static constexpr RewardSystem::RewardSourceType SOURCE = RewardSystem::RewardSourceType::InAppPurchase;
  static constexpr const char* WhereGetting = "InAppPurchase";

  explicit ApplyRewardControllerBase(IRewardServicesProvider& rewardServicesProvider)
      : rewardServicesProvider(rewardServicesProvider) {}
  std::type_index GetRewardType() const override { return typeid(T); }
  bool ApplyReward(const RewardConfigBase& rewardSOBase) override {
    return AccrueReward(static_cast<const T&>(rewardSOBase));
  }
  virtual bool AccrueReward(const T& reward) {
    reward.GetReward(SOURCE, rewardServicesProvider)->Apply(WhereGetting);
    return true;
  }

 protected:
  IRewardServicesProvider& rewardServicesProvider;
};

// Skins and emotions already owned give their consolation, or nothing when they have none.
class OwnedAwareApplyRewardController {
 protected:
  static bool ApplyConsolation(const League::Config::CurrencyConfig* consolation, IRewardServicesProvider& provider);
};

using ApplyRewardControllerNoAds = ApplyRewardControllerBase<League::Config::NoAdsRewardConfig>;
using ApplyRewardControllerResources = ApplyRewardControllerBase<League::Config::CurrencyConfig>;
using ApplyRewardControllerTicket = ApplyRewardControllerBase<League::Config::TicketRewardConfig>;
using MapApplyRewardController = ApplyRewardControllerBase<League::Config::MapRewardConfig>;
using ApplyRewardControllerStar = ApplyRewardControllerBase<League::Config::StarConfig>;
using ApplyRewardControllerChest = ApplyRewardControllerBase<League::Config::ChestConfig>;

template <typename T>
class OwnedSkinApplyRewardController final : public ApplyRewardControllerBase<T>, OwnedAwareApplyRewardController {
 public:
  using ApplyRewardControllerBase<T>::ApplyRewardControllerBase;
  bool AccrueReward(const T& reward) override;
};
template <typename T>
class OwnedEmotionApplyRewardController final : public ApplyRewardControllerBase<T>, OwnedAwareApplyRewardController {
 public:
  using ApplyRewardControllerBase<T>::ApplyRewardControllerBase;
  bool AccrueReward(const T& reward) override;
};
using ApplyRewardControllerSkin = OwnedSkinApplyRewardController<League::Config::SkinRewardConfig>;
using ApplyRewardControllerConcreteSkin = OwnedSkinApplyRewardController<League::Config::ConcreteSkinRewardConfig>;
using ApplyRewardControllerEmotion = OwnedEmotionApplyRewardController<League::Config::EmotionRewardConfig>;
using ApplyRewardControllerConcreteEmotion =
    OwnedEmotionApplyRewardController<League::Config::ConcreteEmotionRewardConfig>;

using RewardRegistry = std::unordered_map<std::type_index, std::shared_ptr<IApplyRewardController>>;

// Every configuration type the bundle grant knows, each with the shared services.
RewardRegistry MakeRewardRegistry(IRewardServicesProvider& provider);

class IRewardController {
 public:
  virtual ~IRewardController() = default;
  // `source` is accepted and not used. Saves the account once it is granted.
  virtual bool ApplyReward(const RewardConfigBase* rewardSOBase, const std::string& source) = 0;
  // Every content, then one save; true when each of them was granted.
  virtual bool ApplyRewards(const std::vector<const RewardConfigBase*>& rewards, const std::string& source) = 0;
};

// The bundle grant (offers and shop items): by the configuration's exact type.
class RewardController final : public IRewardController {
 public:
  RewardController(RewardRegistry registry, IRewardServicesProvider& provider)
      : registry_(std::move(registry)), provider_(provider) {}
  bool ApplyReward(const RewardConfigBase* rewardSOBase, const std::string& source) override;
  bool ApplyRewards(const std::vector<const RewardConfigBase*>& rewards, const std::string& source) override;

 private:
  bool Grant(const RewardConfigBase* reward);
  RewardRegistry registry_;
  IRewardServicesProvider& provider_;
};

// Before a draw is shown or granted (league window, wheel): an owned skin or emotion becomes its
// consolation; everything else, the concrete kinds included, is kept.
const RewardConfigBase* ReplaceOwnedReward(const RewardConfigBase* reward, CharacterSkinManager& skins,
                                           Data::AccountDataController& account);

}  // namespace Kordel::Script::Meta::Reward
