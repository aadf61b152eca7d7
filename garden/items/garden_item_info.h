#pragma once

#include <array>
#include <string>

#include "foundation/utility/guid_asset.h"
#include "platform/codec/json_mapping.h"
#include "platform/content/asset.h"
#include "platform/engine/object.h"

namespace Torvel::MiniGame::Garden {

enum class GardenItemType { Seed = 0, Plant = 1, BucketOfWater = 2 };

// Rarity of a building and of an item; written by name.
enum class GardenRarity { Common = 0, Rare = 1, Epic = 2 };
constexpr auto EnumMembers(GardenRarity) {
  using platform::codec::EnumMember;
  return std::array{EnumMember{GardenRarity::Common, "Common"}, EnumMember{GardenRarity::Rare, "Rare"},
                    EnumMember{GardenRarity::Epic, "Epic"}};
}

// One kind of item ("Configs/Items"); its GUID is the id saves, analytics and lookups use.
class GardenItemInfo : public Kordel::Script::Utility::GuidAsset {
 public:
  static constexpr const char* kFolder = "Configs/Items";

  GardenItemType Type = GardenItemType::Seed;
  GardenRarity Rarity = GardenRarity::Common;
  // Garden coins per unit at the sell building and at a seed shop.
  int PriceSell = 0;
  int PriceBuy = 0;
  std::string Name;
  std::string Description;
  // The sprite of the inventory and the seed boxes.
  std::string Icon;
  // The 3D model (pickups, the icon scene).
  platform::AssetRef<platform::Template> Template;
};

}  // namespace Torvel::MiniGame::Garden
