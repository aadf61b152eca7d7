#pragma once

// The numbers of these enumerations are stored and reported: never renumber them.

#include <array>
#include <string_view>

#include "platform/codec/json_mapping.h"

namespace Torvel::MiniGame::Garden {

// The kind of a building, set on its scene component.
enum class GardenBuildingType { None = 0, BuySeed = 1, BuyWater = 2, SellPlants = 3, Quest = 4, Grow = 5 };
constexpr auto EnumMembers(GardenBuildingType) {
  using platform::codec::EnumMember;
  return std::array{EnumMember{GardenBuildingType::None, "None"},         EnumMember{GardenBuildingType::BuySeed, "BuySeed"},
                    EnumMember{GardenBuildingType::BuyWater, "BuyWater"}, EnumMember{GardenBuildingType::SellPlants, "SellPlants"},
                    EnumMember{GardenBuildingType::Quest, "Quest"},       EnumMember{GardenBuildingType::Grow, "Grow"}};
}

// What a finished building interaction was (the ad placements use the same numbers).
enum class GardenBuildingInteractType { None = 0, QuestPut = 1, QuestUpdate = 2, Grow = 3, Buy = 4, Sell = 5 };
constexpr auto EnumMembers(GardenBuildingInteractType) {
  using platform::codec::EnumMember;
  return std::array{EnumMember{GardenBuildingInteractType::None, "None"},
                    EnumMember{GardenBuildingInteractType::QuestPut, "QuestPut"},
                    EnumMember{GardenBuildingInteractType::QuestUpdate, "QuestUpdate"},
                    EnumMember{GardenBuildingInteractType::Grow, "Grow"},
                    EnumMember{GardenBuildingInteractType::Buy, "Buy"},
                    EnumMember{GardenBuildingInteractType::Sell, "Sell"}};
}

// What happened to a building, for analytics.
enum class GardenBuildingActionType { None = 0, Buy = 1, Unlock = 2 };
constexpr auto EnumMembers(GardenBuildingActionType) {
  using platform::codec::EnumMember;
  return std::array{EnumMember{GardenBuildingActionType::None, "None"}, EnumMember{GardenBuildingActionType::Buy, "Buy"},
                    EnumMember{GardenBuildingActionType::Unlock, "Unlock"}};
}

// The member name of a value (empty for a number outside the list).
template <typename E>
constexpr std::string_view GardenEnumName(E value) {
  for (const auto& member : EnumMembers(E{}))
    if (member.value == value) return member.name;
  return {};
}

}  // namespace Torvel::MiniGame::Garden
