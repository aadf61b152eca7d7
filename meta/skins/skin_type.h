/*
 * Fixes the number of each rarity and pairs it with the text name used by the JSON mapping.
 */
#pragma once

#include <array>

#include "platform/codec/json_mapping.h"

namespace Kordel::Script::Meta {

// The rarity of a skin or an emotion.
enum class SkinType { Default = 0, Common = 1, Rare = 2, Epic = 3, Legendary = 4 };

// A value added to SkinType needs a pair here too.
constexpr auto EnumMembers(SkinType) {
  using platform::codec::EnumMember;
  return std::array{EnumMember{SkinType::Default, "Default"}, EnumMember{SkinType::Common, "Common"},
                    EnumMember{SkinType::Rare, "Rare"}, EnumMember{SkinType::Epic, "Epic"},
                    EnumMember{SkinType::Legendary, "Legendary"}};
}

}  // namespace Kordel::Script::Meta
