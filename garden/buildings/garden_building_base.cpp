/*
 * Ties a building controller's subscriptions to its lifetime. The group is never null after
 * construction, so Disposables() can be used before, between and after initialisations.
 */
#include "garden/buildings/garden_building_base.h"

#include "platform/engine/game_object.h"

namespace Torvel::MiniGame::Garden {

GardenBuildingControllerBase::GardenBuildingControllerBase(GardenBuildingBase& building)
    : _building(building),
      _buildingId(building.Id()),
      _disposables(std::make_unique<platform::reactive::CompositeDisposable>()) {}

GardenBuildingControllerBase::~GardenBuildingControllerBase() { _disposables->Dispose(); }

platform::Routine GardenBuildingControllerBase::InitializeAsync() {
  // Ends what an earlier initialisation subscribed; anything an override adds before this runs is
  // lost.
  _disposables->Dispose();
  _disposables = std::make_unique<platform::reactive::CompositeDisposable>();
  co_await platform::NextFrame{};
}

platform::Routine GardenBuildingControllerBase::ReleaseAsync() {
  _disposables->Dispose();
  // The scene may have destroyed the object already; then just the subscriptions end here.
  if (GardenBuildingBase* building = _building.Get()) platform::Object::Destroy(&building->GetGameObject());
  co_await platform::NextFrame{};
}

}  // namespace Torvel::MiniGame::Garden
