/*
 * Links the garden's saved records and state classes to the type names used in its file, and
 * removes quest records. MakeGardenRecordTypes fills a new registry row by row, and
 * GardenRecordTypes shares one read-only registry with its callers. The building, plant and quest
 * headers are needed because the state classes are declared with their owners, apart from the
 * records.
 */
#include "garden/data/garden_data.h"

#include "garden/buildings/garden_buy_seed_building.h"
#include "garden/growing/garden_grow_building.h"
#include "garden/growing/garden_plant.h"
#include "garden/quests/garden_quest_building.h"

namespace Torvel::MiniGame::Garden {

void GardenQuestsData::RemoveQuest(const std::string& id, const std::string& buildingId) {
  // Every match goes, duplicates included, while null entries stay. This changes memory only, so
  // the caller still has to save.
  std::erase_if(Quests, [&](const std::shared_ptr<GardenQuestData>& quest) {
    return quest && quest->Id == id && quest->BuildingId == buildingId;
  });
}

// The strings belong to the file format and need not match the C++ names: GardenPlantData is
// written as GardenPlant+Data. A class may be renamed in code, but its string must stay, or
// existing files would name a type missing from the list.
KV::Lumo::SaveSystem::TypedJsonRegistry MakeGardenRecordTypes() {
  KV::Lumo::SaveSystem::TypedJsonRegistry types(kGardenRecordModule);
  // Record rows describe types with fields, and Derived rows also name their base, so that the
  // Buildings list of base pointers can hold different records. Token rows stand for state
  // classes, of which a State member keeps just the type.
  types.Record<GardenData>("Torvel.MiniGame.Garden.GardenData")
      .Record<GardenItemData>("Torvel.MiniGame.Garden.GardenItemData")
      .Record<GardenProgressionData>("Torvel.MiniGame.Garden.GardenProgressionData")
      .Record<GardenQuestsData>("Torvel.MiniGame.Garden.GardenQuestsData")
      .Record<GardenQuestData>("Torvel.MiniGame.Garden.GardenQuestData")
      .Record<GardenBuildingDataBase>("Torvel.MiniGame.Garden.GardenBuildingDataBase")
      .Derived<GardenBuySeedBuildingData, GardenBuildingDataBase>(
          "Torvel.MiniGame.Garden.GardenBuySeedBuildingController+Data")
      .Derived<GardenGrowBuildingData, GardenBuildingDataBase>("Torvel.MiniGame.Garden.GardenGrowBuildingController+Data")
      .Derived<GardenQuestBuildingData, GardenBuildingDataBase>(
          "Torvel.MiniGame.Garden.GardenQuestBuildingController+Data")
      .Record<GardenPlantData>("Torvel.MiniGame.Garden.GardenPlant+Data")
      .Record<GardenPlantData::Growing>("Torvel.MiniGame.Garden.GardenPlant+Data+Growing")
      .Record<GardenPlantData::Growed>("Torvel.MiniGame.Garden.GardenPlant+Data+Growed")
      .Token<GardenBuySeedBuildingController::LockedState>(
          "Torvel.MiniGame.Garden.GardenBuySeedBuildingController+LockedState")
      .Token<GardenBuySeedBuildingController::UnlockedState>(
          "Torvel.MiniGame.Garden.GardenBuySeedBuildingController+UnlockedState")
      .Token<GardenQuestBuildingController::CompleteState>(
          "Torvel.MiniGame.Garden.GardenQuestBuildingController+CompleteState")
      .Token<GardenQuestBuildingController::LockedState>(
          "Torvel.MiniGame.Garden.GardenQuestBuildingController+LockedState")
      .Token<GardenQuestBuildingController::UnlockedState>(
          "Torvel.MiniGame.Garden.GardenQuestBuildingController+UnlockedState");
  // State classes, with their owners, e.g.
  //   .Token<GardenGrowBuildingController::LockedState>("Torvel.MiniGame.Garden.GardenGrowBuildingController+LockedState")
  using GrowBed = GardenGrowBuildingController;
  types.Token<GrowBed::LockedState>("Torvel.MiniGame.Garden.GardenGrowBuildingController+LockedState")
      .Token<GrowBed::BuyState>("Torvel.MiniGame.Garden.GardenGrowBuildingController+BuyState")
      .Token<GrowBed::PurchasedState>("Torvel.MiniGame.Garden.GardenGrowBuildingController+PurchasedState");
  // The states that GardenPlantData::State can name; a new plant state needs its own row here.
  types.Token<GardenPlant::NoneState>("Torvel.MiniGame.Garden.GardenPlant+NoneState")
      .Token<GardenPlant::WaitWaterState>("Torvel.MiniGame.Garden.GardenPlant+WaitWaterState")
      .Token<GardenPlant::GrowingState>("Torvel.MiniGame.Garden.GardenPlant+GrowingState")
      .Token<GardenPlant::GrowedState>("Torvel.MiniGame.Garden.GardenPlant+GrowedState");
  return types;
}

const std::shared_ptr<const KV::Lumo::SaveSystem::TypedJsonRegistry>& GardenRecordTypes() {
  // The static is initialized once even if several threads make the first call. It is const, so
  // rows can be added only in MakeGardenRecordTypes.
  static const std::shared_ptr<const KV::Lumo::SaveSystem::TypedJsonRegistry> types =
      std::make_shared<const KV::Lumo::SaveSystem::TypedJsonRegistry>(MakeGardenRecordTypes());
  return types;
}

}  // namespace Torvel::MiniGame::Garden
