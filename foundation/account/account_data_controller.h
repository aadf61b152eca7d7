#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/account/account_analytics.h"
#include "foundation/account/account_data.h"
#include "foundation/save/data_controller.h"
#include "platform/reactive/reactive_command.h"

namespace Kordel::Script::Data {

inline constexpr const char* kDefaultEmotionGuid = "ab81136d-a3ad-424d-8c2f-ca0c844777d7";

// The single owner of the saved account: every read and write of balances, tickets, league
// points, owned skins and emotions, per-map progress, quests and settings goes through it.
class AccountDataController final : public KV::Lumo::SaveSystem::DataController<AccountData> {
 public:
  AccountDataController() = default;

  std::string RootName() const override { return "AccountData"; }
  AccountData CreateDefaultDataState() override;
  void OnDataLoad() override;

  void SetAnalytics(std::shared_ptr<IAccountAnalytics> analytics) { analytics_ = std::move(analytics); }

  // Reads.
  const std::string& AccountName() const { return Data.AccountName; }
  const std::string& CurrentEmotion() const { return Data.CurrentEmotion; }
  int LeaguePoint() const { return Data.LeaguePoint; }
  int Tickets() const { return Data.Tickets; }
  platform::DateTime TimeWhenTicketsShouldBeAdded() const { return Data.TimeWhenTicketsShouldBeAdded; }
  int Currency() const { return Data.Currency; }
  int StarCurrency() const { return Data.StarCurrency; }

  // Reads and writes that reach the file with the next save.
  const std::optional<std::string>& CurrentCharacterSkinId() const { return Data.CurrentCharacterSkinId; }
  void SetCurrentCharacterSkinId(std::optional<std::string> id) { Data.CurrentCharacterSkinId = std::move(id); }
  Data::AdsStatus AdsStatus() const { return Data.AdsStatus; }
  bool IsSoundOn() const { return Data.IsSoundOn; }
  void SetIsSoundOn(bool on) { Data.IsSoundOn = on; }
  bool ShowRateUsPopup() const { return Data.ShowRateUsPopup; }
  void SetShowRateUsPopup(bool show) { Data.ShowRateUsPopup = show; }
  bool RateUsCanceled() const { return Data.RateUsCanceled; }
  void SetRateUsCanceled(bool canceled) { Data.RateUsCanceled = canceled; }
  std::vector<std::string>& OpenedEmotion() { return Ensure(Data.OpenedEmotion); }
  std::vector<CharacterSkinData>& OpenedCharacterSkins() { return Ensure(Data.OpenedCharacterSkins); }
  std::vector<int>& LeagueRewardsForPointCollected() { return Ensure(Data.LeagueRewardsForPointCollected); }
  std::vector<TimerPersistenceData>& PersistentTimers() { return Ensure(Data.PersistentTimers); }

  // Balances. A change that would take a balance below zero is refused and logged: a spend the
  // account cannot cover is a caller's fault, and the balance must stay meaningful.
  bool ChangeCurrency(int amount, const std::string& description, const std::string& sourceType,
                      const std::string& itemName, bool sendAnalytics);
  bool ChangeStarCurrency(int amount, const std::string& description, const std::string& sourceType,
                          const std::string& itemName);

  void SetAdsStatus(Data::AdsStatus status);
  void SetCurrentEmotion(const std::string& guid, const std::string& name);
  void OpenEmotion(const std::string& guid, const std::string& source, const std::string& name);
  bool CheckEmotionCollected(const std::string& guid);

  void SetTimeWhenTicketsShouldBeAdded(platform::DateTime time);
  void AddChallengeTickets(int amount, const std::string& source);
  void AddChallengeTicketsByTime(int amount, platform::DateTime nextTime);

  void OpenSkin(const std::string& guid);
  const CharacterSkinData* GetSkin(const std::string& guid);

  bool CheckCollectedRewardCollected(int point);
  void AddCollectedReward(int point);

  AscendoMapData& GetAscendoLocationData(const std::string& location);
  void AddProgressItem(const std::string& location, ProgressCollectableItemType type, const std::string& id,
                       bool sendAnalytics);
  bool CheckProgressItemCollected(const std::string& location, ProgressCollectableItemType type,
                                  const std::string& id);
  void UpdateAscendoLocationCurrentPointId(const std::string& location, int id);
  void UpdateAscendoLocationCurrentTime(const std::string& location, int seconds);
  void UpdateAscendoLocationMaxTime(const std::string& location);
  void UnlockMap(const std::string& location);
  int GetUnlockedMapCount() const;
  int GetLeaguePoint() const;
  void RemoveProgressItemsByTypes(const std::string& location, const std::vector<ProgressCollectableItemType>& types);
  void RemoveProgressItemsByName(const std::string& location, const std::string& id);

  QuestData& GetQuestOrCreate(QuestId id);
  QuestStepState& GetOrCreateStepState(const std::string& stepId);
  void CompleteStep(const std::string& stepId);
  void SetStepStartValue(const std::string& stepId, int value);
  bool IsStepCompleted(const std::string& stepId) const;

  // Events.
  platform::reactive::ReactiveCommand<int> OnCurrencyChanged;
  platform::reactive::ReactiveCommand<int> OnStarCurrencyChanged;
  platform::reactive::ReactiveCommand<> OnChallengeTicketsChanged;
  platform::reactive::ReactiveCommand<int> OnAscendoChallengeIdChanged;
  platform::reactive::ReactiveCommand<std::pair<int, ProgressCollectableItemType>> OnProgressItemCollected;
  platform::reactive::ReactiveCommand<std::string> OnEmotionChanged;
  platform::reactive::ReactiveCommand<std::string> OnEmotionUnlocked;
  platform::reactive::ReactiveCommand<std::string> OnCharacterSkinUnlocked;
  platform::reactive::ReactiveCommand<Data::AdsStatus> OnAdsStatusChanged;
  platform::reactive::ReactiveCommand<std::string> OnMapUnlocked;

 private:
  std::shared_ptr<IAccountAnalytics> analytics_;
  // QuestId -> entry of Data.Quests (a deque, so entries stay put as others are added).
  std::map<QuestId, QuestData*> _questsDictionary;
};

}  // namespace Kordel::Script::Data
