/*
 * Builds the run's quests from configuration over the account's saved records, finds them by id
 * and pays out claims. The installer registers the manager as a singleton, receives it once the
 * container is built, and fills it on Start. Until InitQuests has run, GetQuest returns null, and
 * a giver loading then logs an error and hides.
 */
#include "meta/quests/quest_manager.h"

#include "platform/core/log.h"
#include "platform/di/container_builder.h"
#include "platform/di/lifetime_scope.h"

namespace Kordel::Script::QuestSystem {

QuestManager::QuestManager(Data::AccountDataController& accountDataController,
                           Corvane::PanelManager::IPanelManager& panelManager,
                           Meta::CharacterSkinManager& characterSkinManager,
                           Currencies::ICurrencyProvider& currencyProvider)
    : _accountDataController(accountDataController) {
  _rewardServicesProvider.SetDataController(&accountDataController);
  _rewardServicesProvider.SetCurrencyProvider(&currencyProvider);
  _rewardServicesProvider.SetSkinManager(&characterSkinManager);
  _rewardServicesProvider.SetPanelManager(&panelManager);
}

void QuestManager::InitQuests(const std::vector<platform::AssetRef<QuestAssetData>>& questAssets) {
  _quests.reserve(questAssets.size());
  for (const auto& asset : questAssets) {
    if (!asset) {
      platform::Log::Error("[QuestManager] A quest entry of the configuration is empty");
      continue;
    }
    // A second entry would leave the first quest's claim handler on a quest nobody finds.
    if (_quests.count(asset->Id())) {
      platform::Log::Error("[QuestManager] Quest " + ToString(asset->Id()) + " is configured twice; the first holds");
      continue;
    }
    // The quest keeps a pointer to this account record, so the record must stay in place as long
    // as the quest does.
    auto quest = std::make_unique<Quest>(asset, _accountDataController.GetQuestOrCreate(asset->Id()));
    // Added as the quest is built, ahead of handlers from scene objects, so the reward is already
    // paid when those run.
    quest->OnQuestCollected.Add(this, &QuestManager::ApplyQuestReward);
    _quests.emplace(asset->Id(), std::move(quest));
  }
}

Quest* QuestManager::GetQuest(QuestId id) {
  auto it = _quests.find(id);
  return it == _quests.end() ? nullptr : it->second.get();
}

void QuestManager::ApplyQuestReward(Quest& quest) {
  // Gives a reason text such as "QuestComplete EasyBallRun" for each reward of the claim.
  const std::string whereGetting = "QuestComplete " + ToString(quest.Id());
  for (const auto& config : quest.Rewards()) {
    if (!config) continue;
    config->GetReward(Meta::RewardSystem::RewardSourceType::MapQuest, _rewardServicesProvider)->Apply(whereGetting);
  }
  // The claimed flag and a coin-only grant would otherwise wait for the next pause.
  _accountDataController.Save();
}

void QuestManagerInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  builder.Register<QuestSystem::QuestManager>(platform::di::Lifetime::Singleton).As<IQuestManager>().AsSelf();
  platform::Ref<QuestManagerInstaller> self(this);
  // The callback runs later, when the container is built, so it checks that the installer still
  // exists.
  builder.RegisterBuildCallback([self](platform::di::LifetimeScope& scope) {
    if (self) self->questManager = &scope.Resolve<IQuestManager>();
  });
}

void QuestManagerInstaller::Start() {
  if (!questManager) return;
  if (!questAssetDataConfig) {
    platform::Log::Error("[QuestManagerInstaller] No quest configuration is set");
    return;
  }
  questManager->InitQuests(questAssetDataConfig->QuestAssets());
}

}  // namespace Kordel::Script::QuestSystem
