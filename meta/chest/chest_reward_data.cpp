/*
 * Turns a rarity into text and checks that a chest's packs can be drawn by weight.
 */
#include "meta/chest/chest_reward_data.h"

namespace Kordel::Script::Meta::Chest {

std::string ToString(ChestRewardRarity rarity) {
  // A value outside the named members comes out as its number, so 9 gives "9".
  if (const auto name = platform::codec::EnumName(rarity)) return std::string(*name);
  return std::to_string(static_cast<int>(rarity));
}

void ChestRewardsConfig::Validate(std::vector<std::string>& errors) const {
  if (chestRewardPackData.empty()) errors.push_back("the chest holds no pack");
  float total = 0;
  for (const auto& pack : chestRewardPackData) {
    if (pack.Probability < 0) errors.push_back("a pack has a negative weight");
    total += pack.Probability;
  }
  // Catches packs that all weigh 0; an empty chest is already reported above.
  if (!chestRewardPackData.empty() && total <= 0) errors.push_back("no pack has a weight: none can be drawn");
}

}  // namespace Kordel::Script::Meta::Chest
