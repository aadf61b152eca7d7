#pragma once

#include <array>
#include <string>
#include <vector>

#include "foundation/utility/guid_asset.h"
#include "garden/items/garden_item_info.h"
#include "platform/codec/json_mapping.h"
#include "platform/content/asset.h"

namespace Torvel::MiniGame::Garden {

// Which balance a reward goes to: the garden's coins or the main game's.
enum class GardenCoinsType { GardenCoin = 0, ProjectCoin = 1 };
constexpr auto EnumMembers(GardenCoinsType) {
  using platform::codec::EnumMember;
  return std::array{EnumMember{GardenCoinsType::GardenCoin, "GardenCoin"},
                    EnumMember{GardenCoinsType::ProjectCoin, "ProjectCoin"}};
}

// One quest a board may offer ("Configs/Quests"); its GUID is the id saves and analytics use.
class GardenQuestInfo : public Kordel::Script::Utility::GuidAsset {
 public:
  static constexpr const char* kFolder = "Configs/Quests";

  struct Reward {
    GardenCoinsType CoinType = GardenCoinsType::GardenCoin;
    int Count = 0;
  };
  struct Goal {
    platform::AssetRef<GardenItemInfo> Item;
    int Count = 0;
  };

  // Paid when every goal is filled.
  std::vector<Reward> Rewards;
  std::vector<Goal> Goals;
  // The lifetime, seconds.
  float TimeUpdate = 0;
  // Garden coins for replacing the quest early.
  int PriceUpdate = 0;
  // The models the board shows.
  platform::AssetRef<platform::Template> ChestTemplate;
  platform::AssetRef<platform::Template> ItemTemplate;

  void Validate(std::vector<std::string>& errors) const override;
};

}  // namespace Torvel::MiniGame::Garden
