/*
 * Answers questions about the league ladder by walking its leagues in order and, inside each, its
 * milestones in order. Most point queries go through FirstAtOrAbove, which gives the league index,
 * the milestone index and a running place over the whole ladder; league index -1 means p lies past
 * the last milestone. That walk finds the nearest milestone only if values rise across the entire
 * ladder, which Validate checks. The current league is chosen differently, by the league's own
 * opening points. Session rewards are found by league first and place second, with the first entry
 * as fallback.
 */
#include "meta/league/league_rewards_config.h"

#include <algorithm>
#include <limits>

#include "platform/core/log.h"

namespace Kordel::Script::Meta::League::Enum {
// A value without a listed name is written as its number, so log messages stay usable for bad
// data.
std::string ToString(LeagueTypeEnum type) {
  if (const auto name = platform::codec::EnumName(type)) return std::string(*name);
  return std::to_string(static_cast<int>(type));
}
}  // namespace Kordel::Script::Meta::League::Enum

namespace Kordel::Script::Meta::League::Config {

namespace {
void LogEmpty(const char* query) {
  platform::Log::Error(std::string("[LeagueRewardsConfig] ") + query + ": the ladder has no milestone");
}
}  // namespace

// The place counts from 1 and does not restart at a new league. With milestones 5, 10 | 20 and p =
// 11 the result is {1, 0, 3}.
LeagueRewardsConfig::Position LeagueRewardsConfig::FirstAtOrAbove(int p) const {
  int place = 0;
  for (int i = 0; i < GetLeagueCount(); ++i) {
    const auto& points = rewardsOnLeague[i].RewardsOnPoint;
    for (int j = 0; j < static_cast<int>(points.size()); ++j) {
      ++place;
      if (points[j].Value >= p) return {i, j, place};
    }
  }
  // After a full walk the place equals the number of milestones.
  return {-1, -1, place};
}

LeagueRewardsConfig::Position LeagueRewardsConfig::FirstAbove(int p) const {
  // Integers make "strictly above p" the same as "at or above p + 1". The largest int is handled
  // apart because p + 1 would overflow, and nothing can lie above it.
  return p == std::numeric_limits<int>::max() ? Position{-1, -1, GetCountReward()} : FirstAtOrAbove(p + 1);
}

const LeagueData* LeagueRewardsConfig::LeagueAt(int index) const {
  if (index < 0 || index >= GetLeagueCount()) return nullptr;
  return rewardsOnLeague[index].LeagueData.Get();
}

int LeagueRewardsConfig::GetMaxPoint() const {
  // Walks backwards so that trailing leagues without milestones are passed over.
  for (auto it = rewardsOnLeague.rbegin(); it != rewardsOnLeague.rend(); ++it)
    if (!it->RewardsOnPoint.empty()) return it->RewardsOnPoint.back().Value;
  LogEmpty("GetMaxPoint");
  return 0;
}

int LeagueRewardsConfig::GetCountReward() const {
  int count = 0;
  for (const auto& league : rewardsOnLeague) count += static_cast<int>(league.RewardsOnPoint.size());
  return count;
}

bool LeagueRewardsConfig::CheckRewardOnPoint(int p) const {
  for (const auto& league : rewardsOnLeague)
    for (const auto& point : league.RewardsOnPoint)
      if (point.Value == p) return true;
  return false;
}

int LeagueRewardsConfig::GetNextRewardOnPoint(int p) const {
  // The nearest milestone above p: on a milestone the one after it, between two the upper one.
  const Position next = FirstAbove(p);
  // Past the end the answer is the last milestone itself, so it can be below p. With no milestone
  // at all GetMaxPoint logs the error and gives 0.
  if (next.league < 0) return GetMaxPoint();
  return rewardsOnLeague[next.league].RewardsOnPoint[next.milestone].Value;
}

float LeagueRewardsConfig::GetPercentForNextReward(int p) const {
  if (CheckRewardOnPoint(p)) return 0.0f;
  const int next = GetNextRewardOnPoint(p);
  // Guards the division: next is 0 on a ladder without milestones.
  if (next <= 0) return 0.0f;
  // The fraction is measured from zero points, not from the previous milestone: 11 points towards
  // 20 give 0.55. The clamp turns 21 / 20 past the end into 1, and negative points into 0.
  return std::clamp(static_cast<float>(p) / static_cast<float>(next), 0.0f, 1.0f);
}

// Goes by LeaguePoint, not by milestones, so it can differ from GetNumberLeague. If Bronze opens
// at 8 and Wood's last milestone is 10, then 10 points give Bronze here but league number 1 there.
const LeagueData* LeagueRewardsConfig::GetCurrentRewardsOnLeagueType(int p) const {
  if (rewardsOnLeague.empty()) {
    platform::Log::Error("[LeagueRewardsConfig] GetCurrentRewardsOnLeagueType: the ladder has no league");
    return nullptr;
  }
  const LeagueData* current = nullptr;
  // The last match in list order wins, not the highest LeaguePoint, so the leagues have to be
  // listed in rising order.
  for (const auto& league : rewardsOnLeague)
    if (league.LeagueData && league.LeagueData->LeaguePoint <= p) current = league.LeagueData.Get();
  return current ? current : rewardsOnLeague.front().LeagueData.Get();
}

int LeagueRewardsConfig::GetPlaceOnLeague(int p) const {
  const Position at = FirstAtOrAbove(p);
  // Past the end the place is one more than the number of milestones, for example 4 on a ladder of
  // three.
  return at.league < 0 ? GetCountReward() + 1 : at.place;
}

int LeagueRewardsConfig::GetNumberLeague(int p) const {
  const Position at = FirstAtOrAbove(p);
  // Numbers start at 1, which leaves 0 to mean that no milestone is left at or above p.
  return at.league < 0 ? 0 : at.league + 1;
}

std::string LeagueRewardsConfig::GetSpriteOnNextReward(int p) const {
  if (rewardsOnLeague.empty()) {
    platform::Log::Error("[LeagueRewardsConfig] GetSpriteOnNextReward: the ladder has no league");
    return {};
  }
  const Position at = FirstAtOrAbove(p);
  const LeagueData* league = nullptr;
  if (at.league < 0) {
    league = LeagueAt(GetLeagueCount() - 1);
  } else {
    // The last milestone of a league shows the icon of the league after it, as a promotion. In the
    // last league there is none to move to, so its own icon stays.
    const bool lastOfLeague = at.milestone + 1 == static_cast<int>(rewardsOnLeague[at.league].RewardsOnPoint.size());
    const bool lastLeague = at.league + 1 == GetLeagueCount();
    league = LeagueAt(lastOfLeague && !lastLeague ? at.league + 1 : at.league);
  }
  return league ? league->LeagueIcon : std::string();
}

void LeagueRewardsConfig::Validate(std::vector<std::string>& errors) const {
  // Kept outside both loops, so the first milestone of a league is also compared with the last one
  // of the league before.
  int previous = std::numeric_limits<int>::min();
  for (const auto& league : rewardsOnLeague)
    for (const auto& point : league.RewardsOnPoint) {
      if (point.Value <= previous)
        errors.push_back("milestone " + std::to_string(point.Value) + " does not rise above the one before it");
      // Updated after an error too, so 5, 10, 7, 9 reports only 7.
      previous = point.Value;
    }
}

const LeagueData* LeaguesDataList::GetLeagueData(int p) const {
  if (leaguesData.empty()) {
    platform::Log::Error("[LeaguesDataList] GetLeagueData: the list has no league");
    return nullptr;
  }
  const LeagueData* current = nullptr;
  for (const auto& league : leaguesData)
    if (league && league->LeaguePoint <= p) current = league.Get();
  return current ? current : leaguesData.front().Get();
}

const RewardForPlaceOnChallenge* RewardForSessionOnType::GetRewardForPlace(int place) const {
  // The returned pointer points into this vector and is valid only while the records are left
  // unchanged.
  for (const auto& reward : rewards)
    if (reward.Place == place) return &reward;
  platform::Log::Error("Reward for place not found " + std::to_string(place));
  return rewards.empty() ? nullptr : &rewards.front();
}

const RewardForPlaceOnChallenge* RewardsForSession::GetRewardForSessionOnType(LeagueTypeEnum leagueType,
                                                                              int place) const {
  const RewardForSessionOnType* table = nullptr;
  for (const auto& entry : rewardForSessionOnType)
    if (entry && entry->LeagueType() == leagueType) {
      table = entry.Get();
      break;
    }
  if (!table) {
    platform::Log::Error("Reward for session on type not found " + Enum::ToString(leagueType));
    if (rewardForSessionOnType.empty() || !rewardForSessionOnType.front()) return nullptr;
    // Only the table is replaced; the requested place is still looked up in it. If that is missing
    // as well, a second error is logged and the first record is used.
    table = rewardForSessionOnType.front().Get();
  }
  return table->GetRewardForPlace(place);
}

}  // namespace Kordel::Script::Meta::League::Config
