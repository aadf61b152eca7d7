/*
 * Each reward kind here is a short-lived command: it ties a configuration to the services it
 * grants through, and Apply carries out the grant. A configuration's GetReward hands one out, and
 * the caller may read AwaitApply before calling Apply with the text that says where the reward
 * came from. RewardBase holds what the kinds share, so the derived classes add little beyond their
 * own Apply.
 */
#pragma once

#include <string>

#include "meta/rewards/reward_configs.h"

namespace Kordel::Script::Meta::RewardSystem {

// Holds the configuration and the services provider by reference, so both must outlive the reward.
// The source is a plain value and is copied.
template <typename T>
class RewardBase : public IReward {
 public:
  RewardBase(const T& rewardConfig, RewardSourceType source, IRewardServicesProvider& rewardServicesProvider)
      : rewardConfig_(rewardConfig), rewardServicesProvider_(rewardServicesProvider), source_(source) {}
  const T& RewardConfig() const { return rewardConfig_; }
  IRewardServicesProvider& RewardServicesProvider() const { return rewardServicesProvider_; }
  RewardSourceType Source() const { return source_; }
  // Asks the provider on each call and keeps no pointer, so Apply works with the controller that
  // is current when it runs.
  Data::AccountDataController* Data() const { return rewardServicesProvider_.DataController(); }
  Currencies::ICurrencyProvider* CurrencyProvider() const { return rewardServicesProvider_.CurrencyProvider(); }
  // False unless a kind overrides it, as ChestReward does.
  bool AwaitApply() const override { return false; }

 private:
  const T& rewardConfig_;
  IRewardServicesProvider& rewardServicesProvider_;
  RewardSourceType source_;
};

using League::Config::ChestConfig;
using League::Config::CurrencyConfig;
using League::Config::EmotionRewardConfigBase;
using League::Config::MapRewardConfig;
using League::Config::NoAdsRewardConfig;
using League::Config::SkinRewardConfigBase;
using League::Config::StarConfig;
using League::Config::TicketRewardConfig;

// Opens the chest window, which rolls and grants the chest itself.
class ChestReward final : public RewardBase<ChestConfig> {
 public:
  using RewardBase::RewardBase;
  bool AwaitApply() const override { return true; }
  void Apply(const std::string& whereGetting) override;
};

class CurrencyReward final : public RewardBase<CurrencyConfig> {
 public:
  using RewardBase::RewardBase;
  void Apply(const std::string& whereGetting) override;
};

class StarReward final : public RewardBase<StarConfig> {
 public:
  using RewardBase::RewardBase;
  void Apply(const std::string& whereGetting) override;
};

class TicketReward final : public RewardBase<TicketRewardConfig> {
 public:
  using RewardBase::RewardBase;
  void Apply(const std::string& whereGetting) override;
};

class MapReward final : public RewardBase<MapRewardConfig> {
 public:
  using RewardBase::RewardBase;
  void Apply(const std::string& whereGetting) override;
};

class NoAdsReward final : public RewardBase<NoAdsRewardConfig> {
 public:
  // Written out because the inherited constructor has no place for the status. Data before ::
  // still means the namespace, since that lookup skips the base's Data() method.
  NoAdsReward(const NoAdsRewardConfig& config, RewardSourceType source, IRewardServicesProvider& provider,
              Data::AdsStatus adsStatus)
      : RewardBase(config, source, provider), adsStatus_(adsStatus) {}
  void Apply(const std::string& whereGetting) override;

 private:
  Data::AdsStatus adsStatus_;
};

class SkinReward final : public RewardBase<SkinRewardConfigBase> {
 public:
  using RewardBase::RewardBase;
  void Apply(const std::string& whereGetting) override;
};

class EmotionReward final : public RewardBase<EmotionRewardConfigBase> {
 public:
  using RewardBase::RewardBase;
  void Apply(const std::string& whereGetting) override;
};

}  // namespace Kordel::Script::Meta::RewardSystem
