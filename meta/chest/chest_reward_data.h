#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/codec/json_mapping.h"
#include "platform/content/asset.h"

namespace Kordel::Script::Meta::Chest {

// Numerically equal to SkinType: the chest window picks skins of a pack's rarity by it.
enum class ChestRewardRarity { None = 0, Common = 1, Rare = 2, Epic = 3, Legendary = 4 };
constexpr auto EnumMembers(ChestRewardRarity) {
  using platform::codec::EnumMember;
  using R = ChestRewardRarity;
  return std::array{EnumMember{R::None, "None"}, EnumMember{R::Common, "Common"}, EnumMember{R::Rare, "Rare"},
                    EnumMember{R::Epic, "Epic"}, EnumMember{R::Legendary, "Legendary"}};
}
// The member name: the "rarity" text of "open_chest".
std::string ToString(ChestRewardRarity rarity);

enum class ChestRewardType { None = 0, Money = 1, Ticket = 2, Skin = 3, Emote = 4, Star = 5, ConcreteSkin = 6, ConcreteEmote = 7 };
constexpr auto EnumMembers(ChestRewardType) {
  using platform::codec::EnumMember;
  using T = ChestRewardType;
  return std::array{EnumMember{T::None, "None"},   EnumMember{T::Money, "Money"},
                    EnumMember{T::Ticket, "Ticket"}, EnumMember{T::Skin, "Skin"},
                    EnumMember{T::Emote, "Emote"}, EnumMember{T::Star, "Star"},
                    EnumMember{T::ConcreteSkin, "ConcreteSkin"}, EnumMember{T::ConcreteEmote, "ConcreteEmote"}};
}

struct ChestRewardData {
  ChestRewardRarity Rarity = ChestRewardRarity::None;
  ChestRewardType RewardType = ChestRewardType::None;
  // A skin's display name (ConcreteSkin) or an emotion's animation name (ConcreteEmote).
  std::string RewardName;
  int RewardAmount = 0;
};

struct ChestRewardPackData {
  std::vector<ChestRewardData> Rewards;
  ChestRewardRarity Rarity = ChestRewardRarity::None;
  // A relative weight; the weights need not add up to 1.
  float Probability = 0;
};

// What one kind of chest can hold.
class ChestRewardsConfig : public platform::ConfigAsset {
 public:
  std::vector<ChestRewardPackData> chestRewardPackData;
  void Validate(std::vector<std::string>& errors) const override;
};

// What one reward card shows.
class ChestRewardViewData {
 public:
  ChestRewardViewData(std::string text, ChestRewardType chestRewardType, std::string icon, bool canBeDoubled, int amount)
      : text_(std::move(text)), type_(chestRewardType), icon_(std::move(icon)), canBeDoubled_(canBeDoubled), amount_(amount) {}
  const std::string& Text() const { return text_; }
  ChestRewardType GetChestRewardType() const { return type_; }
  const std::string& Icon() const { return icon_; }
  bool CanBeDoubled() const { return canBeDoubled_; }
  int Amount() const { return amount_; }

 private:
  std::string text_;
  ChestRewardType type_;
  std::string icon_;
  bool canBeDoubled_;
  int amount_;
};

}  // namespace Kordel::Script::Meta::Chest

namespace Kordel::Script::Chest {

// The 3D chest scene's rarity.
enum class ChestViewRarity { None = 0, Common = 1, Rare = 2 };
constexpr auto EnumMembers(ChestViewRarity) {
  using platform::codec::EnumMember;
  return std::array{EnumMember{ChestViewRarity::None, "None"}, EnumMember{ChestViewRarity::Common, "Common"},
                    EnumMember{ChestViewRarity::Rare, "Rare"}};
}

struct ChestRewardPackDataExtensions {
  // Rare stays rare; every other rarity shows the default scene.
  static constexpr ChestViewRarity ToChestViewRarity(Meta::Chest::ChestRewardRarity rarity) {
    return rarity == Meta::Chest::ChestRewardRarity::Rare ? ChestViewRarity::Rare : ChestViewRarity::Common;
  }
};

}  // namespace Kordel::Script::Chest
