/*
 * Grants the contents of a bundle. RewardController picks a controller from the registry by the
 * reward's runtime type, the controller builds the reward from its configuration and applies it,
 * and the account is saved once after the whole list. The skin and emotion controllers look at
 * ownership first and give the consolation instead of a duplicate. ReplaceOwnedReward makes a
 * similar swap but only returns the configuration to use, granting nothing.
 */
#include "meta/rewards/reward_controller.h"

#include "foundation/account/account_data_controller.h"
#include "meta/skins/character_skin_manager.h"
#include "platform/core/log.h"
#include "platform/core/type_name.h"

namespace Kordel::Script::Meta::Reward {

using namespace League::Config;

// Builds and applies the consolation directly, without the registry, under the same source and
// label as the base controller. Null means there is nothing to give, and the false travels up
// through Grant.
bool OwnedAwareApplyRewardController::ApplyConsolation(const CurrencyConfig* consolation,
                                                       IRewardServicesProvider& provider) {
  if (!consolation) return false;
  consolation->GetReward(RewardSystem::RewardSourceType::InAppPurchase, provider)->Apply("InAppPurchase");
  return true;
}

template <typename T>
bool OwnedSkinApplyRewardController<T>::AccrueReward(const T& reward) {
  auto& provider = this->rewardServicesProvider;
  auto* skins = provider.SkinManager();
  if (skins && reward.characterSkin && skins->CheckUnlockSkin(reward.characterSkin->Guid())) {
    const CurrencyConfig* consolation = nullptr;
    // Has to be if constexpr: ConcreteSkinRewardConfig has no onSkinCollected, so an ordinary if
    // would not compile for it. There the consolation stays null, and an owned skin grants nothing
    // and returns false.
    if constexpr (std::is_base_of_v<SkinRewardConfig, T>) consolation = reward.onSkinCollected.Get();
    return ApplyConsolation(consolation, provider);
  }
  return ApplyRewardControllerBase<T>::AccrueReward(reward);
}

template <typename T>
bool OwnedEmotionApplyRewardController<T>::AccrueReward(const T& reward) {
  auto& provider = this->rewardServicesProvider;
  auto* account = provider.DataController();
  // The ownership test needs both an account and a configured emotion; when either is missing, the
  // ordinary grant below runs.
  if (account && reward.emotionConfig && account->CheckEmotionCollected(reward.emotionConfig->Guid())) {
    const CurrencyConfig* consolation = nullptr;
    if constexpr (std::is_base_of_v<EmotionRewardConfig, T>) consolation = reward.onEmotionCollected.Get();
    return ApplyConsolation(consolation, provider);
  }
  return ApplyRewardControllerBase<T>::AccrueReward(reward);
}

// The AccrueReward bodies are in this source and not in the header, so these lines emit them for
// other code that uses the aliases.
template class OwnedSkinApplyRewardController<SkinRewardConfig>;
template class OwnedSkinApplyRewardController<ConcreteSkinRewardConfig>;
template class OwnedEmotionApplyRewardController<EmotionRewardConfig>;
template class OwnedEmotionApplyRewardController<ConcreteEmotionRewardConfig>;

RewardRegistry MakeRewardRegistry(IRewardServicesProvider& provider) {
  RewardRegistry registry;
  // A starting size, not a limit; the map grows to hold the ten controllers added below.
  registry.reserve(4);
  auto add = [&](std::shared_ptr<IApplyRewardController> controller) {
    registry.emplace(controller->GetRewardType(), std::move(controller));
  };
  add(std::make_shared<ApplyRewardControllerNoAds>(provider));
  add(std::make_shared<ApplyRewardControllerResources>(provider));
  add(std::make_shared<ApplyRewardControllerEmotion>(provider));
  add(std::make_shared<ApplyRewardControllerSkin>(provider));
  add(std::make_shared<ApplyRewardControllerTicket>(provider));
  add(std::make_shared<MapApplyRewardController>(provider));
  // Paid contents of every kind are granted, not dropped while the offer counts as bought.
  add(std::make_shared<ApplyRewardControllerStar>(provider));
  add(std::make_shared<ApplyRewardControllerChest>(provider));
  add(std::make_shared<ApplyRewardControllerConcreteSkin>(provider));
  add(std::make_shared<ApplyRewardControllerConcreteEmotion>(provider));
  return registry;
}

bool RewardController::Grant(const RewardConfigBase* reward) {
  if (!reward) return false;
  // Taken from the dereferenced object, so this is its most derived type. The match is exact: a
  // class derived from CurrencyConfig would need its own registration. The static_cast in
  // ApplyReward relies on that.
  const std::type_index type = typeid(*reward);
  auto it = registry_.find(type);
  if (it == registry_.end()) {
    platform::Log::Error("No ApplyRewardController for reward type " + platform::TypeNames::Of(type).full);
    return false;
  }
  return it->second->ApplyReward(*reward);
}

bool RewardController::ApplyReward(const RewardConfigBase* rewardSOBase, const std::string& source) {
  return ApplyRewards({rewardSOBase}, source);
}

bool RewardController::ApplyRewards(const std::vector<const RewardConfigBase*>& rewards, const std::string&) {
  bool all = true;
  // Grant stands left of && so that one failure does not stop the rest. For a good reward, a null
  // and another good one, both good ones are granted and the result is false. An empty list gives
  // true.
  for (const RewardConfigBase* reward : rewards) all = Grant(reward) && all;
  // A purchase survives the process dying before the next pause.
  if (auto* account = provider_.DataController()) account->Save();
  return all;
}

// Null fails both casts and comes back as null. An owned emotion without a consolation is returned
// unchanged, whereas the bundle grant gives nothing for it.
const RewardConfigBase* ReplaceOwnedReward(const RewardConfigBase* reward, CharacterSkinManager& skins,
                                           Data::AccountDataController& account) {
  if (const auto* skin = dynamic_cast<const SkinRewardConfig*>(reward)) return skins.CheckCollectedSkin(skin);
  if (const auto* emotion = dynamic_cast<const EmotionRewardConfig*>(reward)) {
    if (emotion->emotionConfig && account.CheckEmotionCollected(emotion->emotionConfig->Guid()) &&
        emotion->onEmotionCollected)
      return emotion->onEmotionCollected.Get();
  }
  return reward;
}

}  // namespace Kordel::Script::Meta::Reward
