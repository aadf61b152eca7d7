#include "foundation/account/account_data_controller.h"

#include <algorithm>
#include <limits>

#include "foundation/runtime/runtime_constants.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace Kordel::Script::Data {


ProgressItemData* AscendoMapData::GetProgressItemByType(ProgressCollectableItemType type) {
  for (auto& item : ProgressItems)
    if (item.Type == type) return &item;
  return nullptr;
}

AccountData AccountDataController::CreateDefaultDataState() {
  AccountData data;
  data.AccountName = "Player_" + std::to_string(platform::Random::Range(1, 1000));
  data.Currency = 200;
  data.StarCurrency = 0;
  data.Tickets = 1;
  data.LeaguePoint = 0;
  data.TimeWhenTicketsShouldBeAdded =
      platform::Clock::Current().LocalNow().AddSeconds(Kordel::Script::RuntimeConstants::TicketChallenges::TicketRestorationTimeInSeconds);
  data.CurrentEmotion = kDefaultEmotionGuid;
  data.IsSoundOn = true;
  data.OpenedCharacterSkins.emplace();
  data.LeagueRewardsForPointCollected.emplace();
  data.OpenedEmotion = std::vector<std::string>{kDefaultEmotionGuid};
  data.ShowRateUsPopup = true;
  data.RateUsCanceled = false;
  data.AdsStatus = Data::AdsStatus::ShowAds;
  data.QuestSteps.emplace();
  data.PersistentTimers.emplace();
  return data;
}

namespace {

constexpr long long kIntMax = std::numeric_limits<int>::max();

// A loaded value below `low` (a hand-edited or damaged file) becomes `low`, with a log.
void ClampLoaded(int& value, int low, const std::string& field) {
  if (value >= low) return;
  platform::Log::Warning("[AccountDataController] Loaded " + field + " " + std::to_string(value) +
                         " is out of range; set to " + std::to_string(low));
  value = low;
}

// A sum that saturates at the int range instead of overflowing.
int SaturatedSum(long long sum) { return static_cast<int>(std::clamp<long long>(sum, -kIntMax - 1, kIntMax)); }

// Adds amount to balance unless that would take it below zero or past the largest int, which
// is refused and logged. Summed wide, so the check itself cannot overflow.
bool ApplyBalanceChange(int& balance, int amount, const char* what, const std::string& description) {
  const long long after = static_cast<long long>(balance) + amount;
  if (after < 0 || after > std::numeric_limits<int>::max()) {
    platform::Log::Error(std::string("[AccountDataController] Refused a ") + what + " change of " +
                         std::to_string(amount) + " with a balance of " + std::to_string(balance) + " (" +
                         description + ")" + (after < 0 ? "" : ": it would pass the largest balance"));
    return false;
  }
  balance = static_cast<int>(after);
  return true;
}

}  // namespace

void AccountDataController::OnDataLoad() {
  // Lookups built from an earlier record would hand out entries of that record.
  _questsDictionary.clear();
  ClampLoaded(Data.Currency, 0, "Currency");
  ClampLoaded(Data.StarCurrency, 0, "StarCurrency");
  ClampLoaded(Data.Tickets, 0, "Tickets");
  ClampLoaded(Data.LeaguePoint, 0, "LeaguePoint");
  const auto ads = static_cast<int>(Data.AdsStatus);
  if (ads < static_cast<int>(AdsStatus::ShowAds) || ads > static_cast<int>(AdsStatus::NoAdsPlus)) {
    platform::Log::Warning("[AccountDataController] Loaded AdsStatus " + std::to_string(ads) +
                           " is out of range; set to ShowAds");
    Data.AdsStatus = AdsStatus::ShowAds;
  }
  if (Data.AscendoMapsData) {
    for (auto& map : *Data.AscendoMapsData) {
      const std::string prefix = "AscendoMapsData['" + map.MapId + "'].";
      ClampLoaded(map.CurrentAscendoChallengeId, 0, prefix + "CurrentAscendoChallengeId");
      ClampLoaded(map.CurrentTimeOnMap, 0, prefix + "CurrentTimeOnMap");
      ClampLoaded(map.MaxTimeOnMap, 0, prefix + "MaxTimeOnMap");
      int max = map.MaxAscendoChallengeId();
      ClampLoaded(max, 0, prefix + "MaxAscendoChallengeId");
      map.SetMaxAscendoChallengeId(max);
    }
  }
  if (Data.Quests) {
    for (auto& quest : *Data.Quests)
      ClampLoaded(quest.Value, 0, "Quests[" + std::to_string(static_cast<int>(quest.Id)) + "].Value");
  }
  DataController::OnDataLoad();
}

bool AccountDataController::ChangeCurrency(int amount, const std::string& description, const std::string& sourceType,
                                           const std::string& itemName, bool sendAnalytics) {
  if (!ApplyBalanceChange(Data.Currency, amount, "coin", description)) return false;
  if (sendAnalytics && analytics_)
    analytics_->SendCurrencyChangedEvent("Coins", amount > 0 ? "add" : "remove", amount, description, sourceType,
                                         itemName);
  OnCurrencyChanged.Execute(Data.Currency);
  return true;
}

bool AccountDataController::ChangeStarCurrency(int amount, const std::string& description,
                                               const std::string& sourceType, const std::string& itemName) {
  if (!ApplyBalanceChange(Data.StarCurrency, amount, "star", description)) return false;
  if (analytics_)
    analytics_->SendCurrencyChangedEvent("Stars", amount > 0 ? "add" : "remove", amount, description, sourceType,
                                         itemName);
  OnStarCurrencyChanged.Execute(Data.StarCurrency);
  return true;
}

void AccountDataController::SetAdsStatus(Data::AdsStatus status) {
  Data.AdsStatus = status;
  OnAdsStatusChanged.Execute(status);
}

void AccountDataController::SetCurrentEmotion(const std::string& guid, const std::string& name) {
  if (analytics_) analytics_->SendSetEmotionEvent(name);
  Data.CurrentEmotion = guid;
  OnEmotionChanged.Execute(guid);
}

void AccountDataController::OpenEmotion(const std::string& guid, const std::string& source, const std::string& name) {
  if (CheckEmotionCollected(guid)) return;
  if (analytics_) analytics_->SendOpenEmotionEvent(name, source);
  OpenedEmotion().push_back(guid);
  OnEmotionUnlocked.Execute(guid);
}

bool AccountDataController::CheckEmotionCollected(const std::string& guid) {
  auto& owned = OpenedEmotion();
  return std::find(owned.begin(), owned.end(), guid) != owned.end();
}

void AccountDataController::SetTimeWhenTicketsShouldBeAdded(platform::DateTime time) {
  Data.TimeWhenTicketsShouldBeAdded = time;
  Save();
}

void AccountDataController::AddChallengeTickets(int amount, const std::string& source) {
  if (amount < 0 && Data.Tickets == Kordel::Script::RuntimeConstants::TicketChallenges::MaxNaturalNumberOfTickets) {
    Data.TimeWhenTicketsShouldBeAdded = platform::Clock::Current().LocalNow().AddSeconds(
        Kordel::Script::RuntimeConstants::TicketChallenges::TicketRestorationTimeInSeconds);
  }
  Data.Tickets = static_cast<int>(std::clamp(static_cast<long long>(Data.Tickets) + amount, 0LL,
                                             static_cast<long long>(std::numeric_limits<int>::max())));
  Save();
  // Reported once saved: a report that fails cannot lose the change.
  if (analytics_) analytics_->SendAddTicketEvent(source, amount);
  OnChallengeTicketsChanged.Execute();
}

void AccountDataController::AddChallengeTicketsByTime(int amount, platform::DateTime nextTime) {
  const int max = Kordel::Script::RuntimeConstants::TicketChallenges::MaxNaturalNumberOfTickets;
  if (Data.Tickets >= max) return;
  Data.Tickets += std::min(amount, max - Data.Tickets);
  Data.TimeWhenTicketsShouldBeAdded = nextTime;
  Save();
  if (analytics_) analytics_->SendAddTicketEvent("time", amount);
  OnChallengeTicketsChanged.Execute();
}

void AccountDataController::OpenSkin(const std::string& guid) {
  if (GetSkin(guid)) return;
  OpenedCharacterSkins().push_back(CharacterSkinData{guid});
  OnCharacterSkinUnlocked.Execute(guid);
}

const CharacterSkinData* AccountDataController::GetSkin(const std::string& guid) {
  for (const auto& skin : OpenedCharacterSkins())
    if (skin.SkinId == guid) return &skin;
  return nullptr;
}

bool AccountDataController::CheckCollectedRewardCollected(int point) {
  auto& points = LeagueRewardsForPointCollected();
  return std::find(points.begin(), points.end(), point) != points.end();
}

void AccountDataController::AddCollectedReward(int point) { LeagueRewardsForPointCollected().push_back(point); }

AscendoMapData& AccountDataController::GetAscendoLocationData(const std::string& location) {
  auto& maps = Ensure(Data.AscendoMapsData);
  for (auto& map : maps)
    if (map.MapId == location) return map;
  AscendoMapData map;
  map.MapId = location;
  maps.push_back(std::move(map));
  return maps.back();
}

void AccountDataController::AddProgressItem(const std::string& location, ProgressCollectableItemType type,
                                            const std::string& id, bool sendAnalytics) {
  AscendoMapData& map = GetAscendoLocationData(location);
  ProgressItemData* items = map.GetProgressItemByType(type);
  if (!items) {
    ProgressItemData created;
    created.Type = type;
    map.ProgressItems.push_back(std::move(created));
    items = &map.ProgressItems.back();
  }
  items->Items.push_back(id);
  if (sendAnalytics && analytics_) analytics_->SendCollectedMapItemEvent(location, type, id);
  OnProgressItemCollected.Execute({static_cast<int>(items->Items.size()), type});
}

bool AccountDataController::CheckProgressItemCollected(const std::string& location, ProgressCollectableItemType type,
                                                       const std::string& id) {
  ProgressItemData* items = GetAscendoLocationData(location).GetProgressItemByType(type);
  return items && std::find(items->Items.begin(), items->Items.end(), id) != items->Items.end();
}

void AccountDataController::UpdateAscendoLocationCurrentPointId(const std::string& location, int id) {
  AscendoMapData& map = GetAscendoLocationData(location);
  map.CurrentAscendoChallengeId = id;
  if (map.MaxAscendoChallengeId() < id) map.SetMaxAscendoChallengeId(id);
  if (id != 0) Data.LeaguePoint = SaturatedSum(static_cast<long long>(Data.LeaguePoint) + 1);
  OnAscendoChallengeIdChanged.Execute(id);
}

void AccountDataController::UpdateAscendoLocationCurrentTime(const std::string& location, int seconds) {
  GetAscendoLocationData(location).CurrentTimeOnMap = seconds;
}

void AccountDataController::UpdateAscendoLocationMaxTime(const std::string& location) {
  AscendoMapData& map = GetAscendoLocationData(location);
  if (map.MaxTimeOnMap == 0 || map.CurrentTimeOnMap < map.MaxTimeOnMap) map.MaxTimeOnMap = map.CurrentTimeOnMap;
}

void AccountDataController::UnlockMap(const std::string& location) {
  GetAscendoLocationData(location).IsUnlocked = true;
  OnMapUnlocked.Execute(location);
}

int AccountDataController::GetUnlockedMapCount() const {
  if (!Data.AscendoMapsData) return 0;
  return static_cast<int>(std::count_if(Data.AscendoMapsData->begin(), Data.AscendoMapsData->end(),
                                        [](const AscendoMapData& m) { return m.IsUnlocked; }));
}

int AccountDataController::GetLeaguePoint() const {
  long long sum = 0;
  if (Data.AscendoMapsData)
    for (const auto& map : *Data.AscendoMapsData) sum += map.MaxAscendoChallengeId();
  return SaturatedSum(sum);
}

void AccountDataController::RemoveProgressItemsByTypes(const std::string& location,
                                                       const std::vector<ProgressCollectableItemType>& types) {
  AscendoMapData& map = GetAscendoLocationData(location);
  for (auto type : types)
    if (auto* items = map.GetProgressItemByType(type)) items->Items.clear();
  Save();
}

void AccountDataController::RemoveProgressItemsByName(const std::string& location, const std::string& id) {
  for (auto& items : GetAscendoLocationData(location).ProgressItems) {
    auto it = std::find(items.Items.begin(), items.Items.end(), id);
    if (it != items.Items.end()) items.Items.erase(it);
  }
  Save();
}

QuestData& AccountDataController::GetQuestOrCreate(QuestId id) {
  auto& quests = Ensure(Data.Quests, 1);
  if (auto it = _questsDictionary.find(id); it != _questsDictionary.end()) return *it->second;
  for (auto& quest : quests) {
    if (quest.Id == id) {
      _questsDictionary.emplace(id, &quest);
      return quest;
    }
  }
  QuestData quest;
  quest.Id = id;
  quests.push_back(quest);
  _questsDictionary[id] = &quests.back();
  return quests.back();
}

QuestStepState& AccountDataController::GetOrCreateStepState(const std::string& stepId) {
  auto& steps = Ensure(Data.QuestSteps);
  for (auto& step : steps)
    if (step.StepId == stepId) return step;
  QuestStepState step;
  step.StepId = stepId;
  steps.push_back(std::move(step));
  return steps.back();
}

void AccountDataController::CompleteStep(const std::string& stepId) {
  QuestStepState& step = GetOrCreateStepState(stepId);
  if (step.Completed) return;
  step.Completed = true;
  Save();
}

void AccountDataController::SetStepStartValue(const std::string& stepId, int value) {
  GetOrCreateStepState(stepId).StartValue = value;
  Save();
}

bool AccountDataController::IsStepCompleted(const std::string& stepId) const {
  if (!Data.QuestSteps) return false;
  for (const auto& step : *Data.QuestSteps)
    if (step.StepId == stepId) return step.Completed;
  return false;
}

}  // namespace Kordel::Script::Data
