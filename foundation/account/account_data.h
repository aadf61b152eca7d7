#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/codec/json_mapping.h"
#include "platform/core/date_time.h"

namespace Kordel::Script::Data {

using platform::codec::Field;
using platform::codec::Property;

// The map's collectable kinds; saved as their number, reported by name.
enum class ProgressCollectableItemType { Star = 0, Coin = 1, Chest = 2, Tutorial = 3, Debug = 4 };
constexpr auto EnumMembers(ProgressCollectableItemType) {
  using platform::codec::EnumMember;
  using T = ProgressCollectableItemType;
  return std::array{EnumMember{T::Star, "Star"}, EnumMember{T::Coin, "Coin"}, EnumMember{T::Chest, "Chest"},
                    EnumMember{T::Tutorial, "Tutorial"}, EnumMember{T::Debug, "Debug"}};
}

// The account's ad setting.
enum class AdsStatus { ShowAds = 0, NoAds = 1, NoAdsPlus = 2 };
constexpr auto EnumMembers(AdsStatus) {
  using platform::codec::EnumMember;
  return std::array{EnumMember{AdsStatus::ShowAds, "ShowAds"}, EnumMember{AdsStatus::NoAds, "NoAds"},
                    EnumMember{AdsStatus::NoAdsPlus, "NoAdsPlus"}};
}

// The map quests, saved as their number.
enum class QuestId {
  EasyBallRun = 1,
  EasyBallRunRepeatable = 2,
  MediumBallRun = 3,
  MediumBallRunRepeatable = 4,
  HardBallRun = 5,
  HardBallRunRepeatable = 6,
  EasyRopeJump = 7,
  EasyRopeJumpRepeatable = 8,
  MediumRopeJump = 9,
  MediumRopeJumpRepeatable = 10,
  HardRopeJump = 11,
  HardRopeJumpRepeatable = 12,
};
constexpr auto EnumMembers(QuestId) {
  using platform::codec::EnumMember;
  using Q = QuestId;
  return std::array{EnumMember{Q::EasyBallRun, "EasyBallRun"},
                    EnumMember{Q::EasyBallRunRepeatable, "EasyBallRunRepeatable"},
                    EnumMember{Q::MediumBallRun, "MediumBallRun"},
                    EnumMember{Q::MediumBallRunRepeatable, "MediumBallRunRepeatable"},
                    EnumMember{Q::HardBallRun, "HardBallRun"},
                    EnumMember{Q::HardBallRunRepeatable, "HardBallRunRepeatable"},
                    EnumMember{Q::EasyRopeJump, "EasyRopeJump"},
                    EnumMember{Q::EasyRopeJumpRepeatable, "EasyRopeJumpRepeatable"},
                    EnumMember{Q::MediumRopeJump, "MediumRopeJump"},
                    EnumMember{Q::MediumRopeJumpRepeatable, "MediumRopeJumpRepeatable"},
                    EnumMember{Q::HardRopeJump, "HardRopeJump"},
                    EnumMember{Q::HardRopeJumpRepeatable, "HardRopeJumpRepeatable"}};
}

struct ProgressItemData {
  ProgressCollectableItemType Type = ProgressCollectableItemType::Star;
  std::vector<std::string> Items;
  ProgressItemData() { Items.reserve(20); }
  static constexpr auto Fields() {
    return std::make_tuple(Field("Type", &ProgressItemData::Type), Field("Items", &ProgressItemData::Items));
  }
};

struct AscendoMapData {
  std::string MapId;  // the map's name in its catalogue entry
  bool MapPlayed = false;
  int CurrentAscendoChallengeId = 0;
  int CurrentTimeOnMap = 0;
  int MaxTimeOnMap = 0;
  std::vector<ProgressItemData> ProgressItems;
  bool IsUnlocked = false;

  int MaxAscendoChallengeId() const { return _maxAscendoChallengeId; }
  void SetMaxAscendoChallengeId(int value) { _maxAscendoChallengeId = value; }
  ProgressItemData* GetProgressItemByType(ProgressCollectableItemType type);

  static constexpr auto Fields() {
    using T = AscendoMapData;
    return std::make_tuple(Field("MapId", &T::MapId), Field("MapPlayed", &T::MapPlayed),
                           Field("CurrentAscendoChallengeId", &T::CurrentAscendoChallengeId),
                           Field("CurrentTimeOnMap", &T::CurrentTimeOnMap), Field("MaxTimeOnMap", &T::MaxTimeOnMap),
                           Field("ProgressItems", &T::ProgressItems), Field("IsUnlocked", &T::IsUnlocked),
                           Property("MaxAscendoChallengeId", &T::MaxAscendoChallengeId, &T::SetMaxAscendoChallengeId));
  }

 private:
  int _maxAscendoChallengeId = 0;
};

struct CharacterSkinData {
  std::string SkinId;
  static constexpr auto Fields() { return std::make_tuple(Field("SkinId", &CharacterSkinData::SkinId)); }
};

struct QuestData {
  QuestId Id = QuestId::EasyBallRun;
  int Value = 0;
  bool IsCollected = false;
  static constexpr auto Fields() {
    return std::make_tuple(Field("Id", &QuestData::Id), Field("Value", &QuestData::Value),
                           Field("IsCollected", &QuestData::IsCollected));
  }
};

// Saved state of one quest-sequence step.
struct QuestStepState {
  std::string StepId;
  bool Completed = false;
  std::optional<int> StartValue;  // league points when the step started
  static constexpr auto Fields() {
    return std::make_tuple(Field("StepId", &QuestStepState::StepId), Field("Completed", &QuestStepState::Completed),
                           Field("StartValue", &QuestStepState::StartValue));
  }
};

// The saved form of one wall-clock timer.
struct TimerPersistenceData {
  std::string Id;
  platform::DateTime StartTime;
  platform::TimeSpan Duration;
  static constexpr auto Fields() {
    return std::make_tuple(Field("Id", &TimerPersistenceData::Id), Field("StartTime", &TimerPersistenceData::StartTime),
                           Field("Duration", &TimerPersistenceData::Duration));
  }
};

// The player's saved account. Lists that may be missing in a saved file are optional and
// made empty on first use.
struct AccountData {
  std::string AccountName;
  int Currency = 0;
  int StarCurrency = 0;
  int Tickets = 0;
  int LeaguePoint = 0;
  platform::DateTime TimeWhenTicketsShouldBeAdded;
  std::string CurrentEmotion;
  bool IsSoundOn = true;
  std::optional<std::string> CurrentCharacterSkinId;
  std::optional<std::vector<CharacterSkinData>> OpenedCharacterSkins;
  std::optional<std::vector<int>> LeagueRewardsForPointCollected;
  std::optional<std::vector<std::string>> OpenedEmotion;
  // Deques: callers keep the records they are handed while others are added.
  std::optional<std::deque<AscendoMapData>> AscendoMapsData;
  bool ShowRateUsPopup = true;
  bool RateUsCanceled = false;
  Data::AdsStatus AdsStatus = Data::AdsStatus::ShowAds;
  std::optional<std::deque<QuestData>> Quests;
  std::optional<std::deque<QuestStepState>> QuestSteps;
  std::optional<std::vector<TimerPersistenceData>> PersistentTimers = std::vector<TimerPersistenceData>{};

  static constexpr auto Fields() {
    using T = AccountData;
    return std::make_tuple(
        Field("AccountName", &T::AccountName), Field("Currency", &T::Currency),
        Field("StarCurrency", &T::StarCurrency), Field("Tickets", &T::Tickets), Field("LeaguePoint", &T::LeaguePoint),
        Field("TimeWhenTicketsShouldBeAdded", &T::TimeWhenTicketsShouldBeAdded),
        Field("CurrentEmotion", &T::CurrentEmotion), Field("IsSoundOn", &T::IsSoundOn),
        Field("CurrentCharacterSkinId", &T::CurrentCharacterSkinId),
        Field("OpenedCharacterSkins", &T::OpenedCharacterSkins),
        Field("LeagueRewardsForPointCollected", &T::LeagueRewardsForPointCollected),
        Field("OpenedEmotion", &T::OpenedEmotion), Field("AscendoMapsData", &T::AscendoMapsData),
        Field("ShowRateUsPopup", &T::ShowRateUsPopup), Field("RateUsCanceled", &T::RateUsCanceled),
        Field("AdsStatus", &T::AdsStatus), Field("Quests", &T::Quests), Field("QuestSteps", &T::QuestSteps),
        Field("PersistentTimers", &T::PersistentTimers));
  }
};

// The list, made empty when missing.
template <typename List>
List& Ensure(std::optional<List>& list, std::size_t reserve = 0) {
  if (!list) {
    list.emplace();
    if constexpr (requires { list->reserve(reserve); }) list->reserve(reserve);
  }
  return *list;
}

}  // namespace Kordel::Script::Data
