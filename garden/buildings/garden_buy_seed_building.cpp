/*
 * Sells one item per run of a timer while the player stands in the shop's zone. Each stay report
 * leads to OnBuyStart, which checks room and coins and starts a purchase under a lock; the
 * purchase waits for the timer and then commits. Leaving the zone stops the timer and breaks the
 * lock, so an unfinished purchase has no effect. Whether the shop is locked is the current state
 * of a state machine tied to the saved record, and that state also shows or hides the building.
 */
#include "garden/buildings/garden_buy_seed_building.h"

#include "garden/buildings/garden_building_record.h"
#include "garden/events/garden_events.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace Torvel::MiniGame::Garden {

namespace {
constexpr float kTickSeconds = 0.01f;
}

// Hides the whole object, its zone included, so a locked shop cannot sell.
void GardenBuySeedBuildingController::LockedState::Enter(GardenBuySeedBuildingController& shop) {
  if (GardenBuildingBase* building = shop.Building()) building->GetGameObject().SetActive(false);
}

void GardenBuySeedBuildingController::UnlockedState::Enter(GardenBuySeedBuildingController& shop) {
  if (GardenBuildingBase* building = shop.Building()) building->GetGameObject().SetActive(true);
}

GardenBuySeedBuildingController::GardenBuySeedBuildingController(GardenBuySeedBuilding& building)
    : GardenBuildingControllerBase(building), _shop(building), _type(building.Type()) {
  // The machine begins locked. The unlocked state must be added before a saved record or TryUnlock
  // can select it.
  _states = std::make_unique<StateMachine>(*this, std::make_shared<LockedState>());
  _states->Add(std::make_shared<UnlockedState>());
}

GardenBuySeedBuildingController::~GardenBuySeedBuildingController() { _onUnlocked.Dispose(); }

// The record for a shop that has none saved yet: it starts locked.
std::shared_ptr<GardenBuySeedBuildingController::Data> GardenBuySeedBuildingController::DefaultData(
    const std::string& id) {
  auto record = std::make_shared<Data>();
  record->Id = id;
  record->State = TypeToken::Of<LockedState>();
  return record;
}

GardenRarity GardenBuySeedBuildingController::Rarity() const {
  GardenBuySeedBuilding* shop = _shop.Get();
  return shop && shop->Item ? shop->Item->Rarity : GardenRarity::Common;
}

bool GardenBuySeedBuildingController::IsLocked() const { return _states->Current() == typeid(LockedState); }

bool GardenBuySeedBuildingController::TryUnlock() {
  if (!IsLocked()) return false;
  // The state changes before subscribers hear of it, so they find the shop unlocked and visible.
  _states->Set(typeid(UnlockedState));
  _onUnlocked.OnNext(this);
  return true;
}

// A time of 0 or less counts as not set: -1 and 0 give the configured time, 1.2 gives 1.2 s.
float GardenBuySeedBuildingController::PurchaseSeconds() const {
  GardenBuySeedBuilding* shop = _shop.Get();
  return shop && shop->BuyTime > 0 ? shop->BuyTime : _settings.BuySeconds;
}

platform::Routine GardenBuySeedBuildingController::InitializeAsync() {
  co_await GardenBuildingControllerBase::InitializeAsync();
  // Must come before PurchaseSeconds is used below, or the timer would get the fallback from
  // before the configuration was read.
  _settings = _config->BuildingModuleSettings.BuySeedBuilding;

  _record = BindSavedState<Data>(*_data, Id(), *_states, Disposables(), &DefaultData);

  GardenBuySeedBuilding& shop = Shop();
  if (shop.Trigger) {
    // Listens to the stay and not to the entry, so the next purchase starts by itself while the
    // player remains.
    Disposables().Add(shop.Trigger->OnStay().Subscribe([this](platform::physics::Collider*) { OnBuyStart(); }));
    Disposables().Add(shop.Trigger->OnExit().Subscribe([this](platform::physics::Collider*) { OnBuyEnd(); }));
  }
  if (shop.Box && shop.Item) {
    shop.Box->SetupIcon(shop.Item->Icon);
    shop.Box->SetupPreview(shop.ItemPreview);
  }
  const float seconds = PurchaseSeconds();
  _timer->Initialize(seconds, kTickSeconds);
  Disposables().Add(_timer->OnTickFloat().Subscribe([this](float remaining) { ShowProgress(remaining); }));
  if (shop.InteractBoxView) shop.InteractBoxView->SetPrice(shop.Item ? shop.Item->PriceBuy : 0);
}

// The timer reports what remains, the display wants what has passed: with 0.2 s left of 0.5 s it
// shows 0.3 s.
void GardenBuySeedBuildingController::ShowProgress(float remaining) {
  const float seconds = PurchaseSeconds();
  _player->SetInteractionProgress(seconds - remaining, seconds, _iteration);
}

void GardenBuySeedBuildingController::OnBuyStart() {
  GardenBuySeedBuilding& shop = Shop();
  if (shop.InteractBoxView) shop.InteractBoxView->SetInteract(true);
  // Stay reports keep coming during a purchase. This return keeps them from starting a second one.
  if (_lock->IsRunning() || !shop.Item) return;
  if (!_inventory->CanAddItem(shop.Item->Guid())) {
    _player->SetInteractionInfoText(kInventoryFull);
    return;
  }
  if (!_user->IsEnoughCoins(shop.Item->PriceBuy)) {
    _player->SetInteractionInfoText(kNoMoney);
    return;
  }
  _lock->Run(Purchase());
}

platform::Routine GardenBuySeedBuildingController::Purchase() {
  // Starts only an idle timer. If it is still idle after that, there is nothing to wait for and
  // the commit follows at once.
  if (_timer->GetState() == GardenTimer::State::None) _timer->Start();
  if (_timer->GetState() != GardenTimer::State::None) co_await _timer->WaitUntilFinished();
  Commit();
}

bool GardenBuySeedBuildingController::Commit() {
  GardenBuySeedBuilding* shop = _shop.Get();
  if (!shop || !shop->Item) return false;
  const GardenItemInfo& item = *shop->Item;
  const int price = item.PriceBuy;
  // The wait gave the coins and the room time to go: check both again, then take both or neither.
  if (!_inventory->CanAddItem(item.Guid()) || !_user->IsEnoughCoins(price)) return false;
  // The item goes first because it can be taken back. With 10 coins and a price of 3, anything but
  // 7 afterwards removes the item again and reports failure.
  if (!_inventory->TryAddItem(item.Guid())) return false;
  if (price > 0) {
    const int before = _user->CoinsCount();
    _user->RemoveCoins(price);
    if (_user->CoinsCount() != before - price) {
      _inventory->TryRemoveItem(item.Guid());
      return false;
    }
    _particles->PlayCoinsRemoveFromTransform(shop->GetTransform());
  }
  _particles->PlayPickupFlowFromTemplate(shop->GetTransform().Position(), item.Template.Get());
  ++_iteration;
  _bus->Publish(GardenBuildingBuySeedAnalyticsEvent(Id(), price, item.Guid()));
  _bus->Publish(GardenBuildingInteractEvent(Id(), GardenBuildingInteractType::Buy));
  return true;
}

void GardenBuySeedBuildingController::OnBuyEnd() {
  if (GardenBuySeedBuilding* shop = _shop.Get(); shop && shop->InteractBoxView) shop->InteractBoxView->SetInteract(false);
  _iteration = 0;
  // Back to idle, so the next stay waits the full time.
  _timer->Stop();
  _player->ClearInteractionUI();
  // The running purchase is abandoned before its commit: nothing is charged or added.
  _lock->Break();
}

}  // namespace Torvel::MiniGame::Garden
