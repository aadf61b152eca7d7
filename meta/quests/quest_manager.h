#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/account/account_data_controller.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/panel_manager.h"
#include "meta/quests/quest.h"
#include "meta/rewards/reward_services_provider.h"
#include "meta/skins/character_skin_manager.h"
#include "platform/di/installer.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"

namespace Kordel::Script::QuestSystem {

class IQuestManager {
 public:
  virtual ~IQuestManager() = default;
  virtual void InitQuests(const std::vector<platform::AssetRef<QuestAssetData>>& questAssets) = 0;
  // Null for an id the configuration lacks.
  virtual Quest* GetQuest(QuestId id) = 0;
};

// Every map quest of the configuration, over the account's records, for the whole run. A claim
// grants the quest's rewards before any giver hears of it, and saves the account.
class QuestManager final : public IQuestManager {
 public:
  using InjectConstructor =
      platform::di::Constructor<Data::AccountDataController&, Corvane::PanelManager::IPanelManager&,
                                Meta::CharacterSkinManager&, Currencies::ICurrencyProvider&>;
  QuestManager(Data::AccountDataController& accountDataController, Corvane::PanelManager::IPanelManager& panelManager,
               Meta::CharacterSkinManager& characterSkinManager, Currencies::ICurrencyProvider& currencyProvider);

  void InitQuests(const std::vector<platform::AssetRef<QuestAssetData>>& questAssets) override;
  Quest* GetQuest(QuestId id) override;

 private:
  void ApplyQuestReward(Quest& quest);

  Data::AccountDataController& _accountDataController;
  Meta::RewardServicesProvider _rewardServicesProvider;
  std::unordered_map<QuestId, std::unique_ptr<Quest>> _quests;
};

// Binds the quest manager; when it starts, builds the quests from its configuration.
class QuestManagerInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  platform::AssetRef<QuestAssetDataConfig> questAssetDataConfig;

  void InstallBindings(platform::di::ContainerBuilder& builder) override;
  void Start() override;
  IQuestManager* Manager() const { return questManager; }

 private:
  IQuestManager* questManager = nullptr;
};

}  // namespace Kordel::Script::QuestSystem
