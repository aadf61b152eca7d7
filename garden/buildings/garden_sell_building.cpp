/*
 * Turns a stay in the building's zone into one sale of the whole sell row. Each stay report calls
 * OnSellStart, which runs the Sale routine under the lock; Sale waits for the timer, then Commit
 * pays the coins and removes the stacks. Leaving the zone calls OnSellEnd, which stops the timer
 * and breaks the lock.
 */
#include "garden/buildings/garden_sell_building.h"

#include <string>
#include <vector>

#include "garden/events/garden_events.h"
#include "platform/engine/transform.h"

namespace Torvel::MiniGame::Garden {

namespace {
constexpr float kTickSeconds = 0.01f;
}

platform::Routine GardenSellBuildingController::InitializeAsync() {
  co_await GardenBuildingControllerBase::InitializeAsync();
  _settings = _config->BuildingModuleSettings.SellBuilding;
  if (GardenSellBuilding* building = _building.Get(); building && building->TiggerSell) {
    // Stay reports repeat, so a row that was empty at first can still start a sale later in the
    // same visit.
    Disposables().Add(building->TiggerSell->OnStay().Subscribe([this](platform::physics::Collider*) { OnSellStart(); }));
    Disposables().Add(building->TiggerSell->OnExit().Subscribe([this](platform::physics::Collider*) { OnSellEnd(); }));
  }
  _timerSell->Initialize(_settings.SellSeconds, kTickSeconds);
  // The timer reports time left, the player shows time elapsed: with a sale time of 2 and 0.5
  // remaining, the progress is 1.5 of 2.
  Disposables().Add(_timerSell->OnTickFloat().Subscribe([this](float remaining) {
    _player->SetInteractionProgress(_settings.SellSeconds - remaining, _settings.SellSeconds, 0);
  }));
}

void GardenSellBuildingController::OnSellStart() {
  GardenSellBuilding* building = _building.Get();
  if (!building) return;
  if (building->InteractBoxView) building->InteractBoxView->SetInteract(true);
  // Stay reports keep coming during the wait; this return keeps them from starting a second Sale.
  if (_lock->IsRunning()) return;
  if (_inventory->Items().Sells.Count() == 0) {
    _player->SetInteractionInfoText(kNothingToSell);
    return;
  }
  _lock->Run(Sale());
}

platform::Routine GardenSellBuildingController::Sale() {
  _timerSell->Start();
  // If Start leaves the timer in state None there is nothing to wait for, and the sale commits at
  // once.
  if (_timerSell->GetState() != GardenTimer::State::None) co_await _timerSell->WaitUntilFinished();
  Commit();
}

bool GardenSellBuildingController::Commit() {
  GardenSellBuilding* building = _building.Get();
  if (!building) return false;
  // What is in the row now, after the wait.
  std::vector<GardenItemModelPtr> stacks(_inventory->Items().Sells.begin(), _inventory->Items().Sells.end());
  if (stacks.empty()) return false;
  int coins = 0;
  std::vector<std::string> ids;
  for (const auto& stack : stacks) {
    // The price is per unit: 3 units at 5 and 2 units at 10 add up to 35 coins.
    coins += stack->Info().PriceSell * stack->CountValue();
    ids.push_back(stack->Id());
  }
  platform::Transform& place = building->GetTransform();
  _user->AddCoins(coins);
  _particles->PlayCoinsAddFromTransform(place);
  platform::Transform* player = _player->PlayerTransform();
  const platform::Vector3 from = player ? player->Position() : place.Position();
  for (const auto& stack : stacks)
    for (int unit = 0; unit < stack->CountValue(); ++unit)
      _particles->PlayPickupFlowFromTemplate(from, stack->Info().Template.Get(), &place);
  // No co_await lies between the payment and this removal, so breaking the routine cannot leave
  // one done without the other.
  _inventory->RemoveItemsByIds(ids);
  _bus->Publish(GardenBuildingSellAnalyticsEvent(BuildingId(), coins, ids));
  _bus->Publish(GardenBuildingInteractEvent(BuildingId(), GardenBuildingInteractType::Sell));
  return true;
}

void GardenSellBuildingController::OnSellEnd() {
  if (GardenSellBuilding* building = _building.Get(); building && building->InteractBoxView)
    building->InteractBoxView->SetInteract(false);
  _timerSell->Stop();
  _player->ClearInteractionUI();
  // An unfinished sale sells nothing.
  _lock->Break();
}

}  // namespace Torvel::MiniGame::Garden
