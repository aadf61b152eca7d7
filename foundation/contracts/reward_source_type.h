#pragma once

#include <array>

#include "platform/codec/json_mapping.h"

// Where a gain comes from; the member name is the source text of the account and analytics.
// It sits below the meta layer because the pickups name it too.
namespace Kordel::Script::Meta::RewardSystem {

enum class RewardSourceType {
  None = 0, FortuneWheel = 1, Chest = 2, League = 3, CollectibleItem = 4, Ads = 5,
  InAppPurchase = 6, Offer = 7, QuestSequence = 8, Scene = 9, MapQuest = 10, Interstitial = 11,
};

constexpr auto EnumMembers(RewardSourceType) {
  using platform::codec::EnumMember;
  using R = RewardSourceType;
  return std::array{EnumMember{R::None, "None"},           EnumMember{R::FortuneWheel, "FortuneWheel"},
                    EnumMember{R::Chest, "Chest"},         EnumMember{R::League, "League"},
                    EnumMember{R::CollectibleItem, "CollectibleItem"}, EnumMember{R::Ads, "Ads"},
                    EnumMember{R::InAppPurchase, "InAppPurchase"}, EnumMember{R::Offer, "Offer"},
                    EnumMember{R::QuestSequence, "QuestSequence"}, EnumMember{R::Scene, "Scene"},
                    EnumMember{R::MapQuest, "MapQuest"},   EnumMember{R::Interstitial, "Interstitial"}};
}

}  // namespace Kordel::Script::Meta::RewardSystem
