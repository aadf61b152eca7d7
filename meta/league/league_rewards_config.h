#pragma once

#include <string>
#include <vector>

#include "meta/rewards/reward_configs.h"
#include "platform/content/asset.h"

namespace Kordel::Script::Meta::League::Enum {
enum class LeagueTypeEnum { Default = 0, Wood = 1, Bronze = 2, Silver = 3, Gold = 4, Diamond = 5, Master = 6, Champion = 7 };
constexpr auto EnumMembers(LeagueTypeEnum) {
  using platform::codec::EnumMember;
  using L = LeagueTypeEnum;
  return std::array{EnumMember{L::Default, "Default"}, EnumMember{L::Wood, "Wood"},
                    EnumMember{L::Bronze, "Bronze"},   EnumMember{L::Silver, "Silver"},
                    EnumMember{L::Gold, "Gold"},       EnumMember{L::Diamond, "Diamond"},
                    EnumMember{L::Master, "Master"},   EnumMember{L::Champion, "Champion"}};
}
std::string ToString(LeagueTypeEnum type);
}  // namespace Kordel::Script::Meta::League::Enum

namespace Kordel::Script::Meta::League::Config {

using Enum::LeagueTypeEnum;

// One league of the ladder as the league panels show it.
class LeagueData : public platform::ConfigAsset {
 public:
  LeagueTypeEnum LeagueType = LeagueTypeEnum::Default;
  // The points at which the league opens.
  int LeaguePoint = 0;
  std::string LeagueIcon;
  std::string LeagueName;
  std::string LeagueDescription;
  std::string PlayerProgress;
  std::string PatternLeague;
  std::string GradientLeague;
};

// One milestone: the points at which it is reached (also its id among the collected ones).
struct RewardOnPointProvider {
  int Value = 0;
  std::vector<platform::AssetRef<RewardConfigBase>> Rewards;
};

struct RewardsOnLeagueType {
  platform::AssetRef<League::Config::LeagueData> LeagueData;
  // In ascending Value.
  std::vector<RewardOnPointProvider> RewardsOnPoint;
};

// The league ladder and what the league panels ask of it, with p the player's league points.
// Empty ladders and leagues without milestones answer neutral values and log.
class LeagueRewardsConfig : public platform::ConfigAsset {
 public:
  std::vector<RewardsOnLeagueType> rewardsOnLeague;

  const std::vector<RewardsOnLeagueType>& RewardsOnLeague() const { return rewardsOnLeague; }
  int GetLeagueCount() const { return static_cast<int>(rewardsOnLeague.size()); }
  // The last milestone of the ladder; 0 without one.
  int GetMaxPoint() const;
  int GetCountReward() const;
  bool CheckRewardOnPoint(int p) const;
  // The nearest milestone above p (the one after p when p is a milestone); past the last one,
  // the ladder's last milestone.
  int GetNextRewardOnPoint(int p) const;
  // Progress towards the next milestone, within [0, 1]; 0 on a milestone.
  float GetPercentForNextReward(int p) const;
  // The last league opened at p, else the first; null for an empty ladder.
  const League::Config::LeagueData* GetCurrentRewardsOnLeagueType(int p) const;
  int GetPlaceOnLeague(int p) const;
  int GetNumberLeague(int p) const;
  // Empty for an empty ladder.
  std::string GetSpriteOnNextReward(int p) const;
  void Validate(std::vector<std::string>& errors) const override;

 private:
  struct Position {
    int league = -1, milestone = -1, place = 0;
  };
  // The first milestone at or above p in walk order, or league -1.
  Position FirstAtOrAbove(int p) const;
  // The first milestone strictly above p.
  Position FirstAbove(int p) const;
  const League::Config::LeagueData* LeagueAt(int index) const;
};

class LeaguesDataList : public platform::ConfigAsset {
 public:
  std::vector<platform::AssetRef<League::Config::LeagueData>> leaguesData;
  // The last league opened at p, else the first; null for an empty list.
  const League::Config::LeagueData* GetLeagueData(int p) const;
};

// End-of-climb rewards by league and place.
struct RewardForPlaceOnChallenge {
  int Place = 0;
  int LeaguePoint = 0;
  int Currency = 0;
};

class RewardForSessionOnType : public platform::ConfigAsset {
 public:
  LeagueTypeEnum leagueType = LeagueTypeEnum::Default;
  std::vector<RewardForPlaceOnChallenge> rewards;
  LeagueTypeEnum LeagueType() const { return leagueType; }
  // The first record of that place, else the first record with an error; null when empty.
  const RewardForPlaceOnChallenge* GetRewardForPlace(int place) const;
};

class RewardsForSession : public platform::ConfigAsset {
 public:
  std::vector<platform::AssetRef<RewardForSessionOnType>> rewardForSessionOnType;
  // Falls back to the first entry (and its first record) with an error; null when there is none.
  const RewardForPlaceOnChallenge* GetRewardForSessionOnType(LeagueTypeEnum leagueType, int place) const;
};

// The wheel's prizes in segment order, each with its weight.
struct WheelOfFortuneRewardData {
  platform::AssetRef<RewardConfigBase> Reward;
  int Weight = 0;
};

class WheelOfFortuneRewards : public platform::ConfigAsset {
 public:
  std::vector<WheelOfFortuneRewardData> rewards;
  const std::vector<WheelOfFortuneRewardData>& Rewards() const { return rewards; }
};

}  // namespace Kordel::Script::Meta::League::Config
