/*
 * Takes one garden bed from locked, through for sale, to purchased, and moves its plants along
 * while the player stands in a box's zone. Construct supplies the services; InitializeAsync then
 * loads or creates the saved record, wires up zones and plants and restores the bed's state;
 * ReleaseAsync takes this down. Zone callbacks lead to OnGrowStart for planting, watering and
 * harvesting, or to OnPurchaseStart for a timed purchase. Boxes, plant configurations, plant
 * records and plants share one index. State changes are saved at once, while growth ticks go
 * through a batcher.
 */
#include "garden/growing/garden_grow_building.h"

#include <stdexcept>
#include <string>

#include "garden/data/garden_data_controller.h"
#include "garden/events/garden_analytics_events.h"
#include "garden/events/garden_events.h"
#include "garden/framework/garden_config.h"
#include "garden/growing/garden_grow_save_batcher.h"
#include "garden/items/garden_inventory_controller.h"
#include "garden/items/garden_item_rendering.h"
#include "garden/particles/garden_particles_controller.h"
#include "garden/player/garden_player_controller.h"
#include "garden/runtime/garden_event_bus.h"
#include "garden/runtime/garden_operation_lock.h"
#include "garden/runtime/garden_timer.h"
#include "garden/user/garden_user_controller.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/texture.h"

namespace Torvel::MiniGame::Garden {

using Controller = GardenGrowBuildingController;

void Controller::DefaultState::Enter(Controller& bed) {
  bed.ShowBed(true);
  bed.ShowBuyPlatform(true);
}
void Controller::LockedState::Enter(Controller& bed) {
  bed.ShowBed(false);
  bed.ShowBuyPlatform(false);
}
// Locked hides both objects, so leaving it has to bring them back: the for-sale state that follows
// changes the boxes but not these two.
void Controller::LockedState::Exit(Controller& bed) {
  bed.ShowBed(true);
  bed.ShowBuyPlatform(true);
}
// A locked box has its zone switched off, so standing in it cannot start planting while the bed is
// for sale.
void Controller::BuyState::Enter(Controller& bed) { bed.SetBoxesLocked(true); }
void Controller::BuyState::Exit(Controller& bed) { bed.SetBoxesLocked(false); }
void Controller::PurchasedState::Enter(Controller& bed) { bed.ShowBuyPlatform(false); }
void Controller::PurchasedState::Exit(Controller& bed) { bed.ShowBuyPlatform(true); }

namespace {

// DefaultState does not count: a record that holds it is treated as having no bed state and starts
// locked.
bool IsBedState(const std::type_index& id) {
  return id == typeid(Controller::LockedState) || id == typeid(Controller::BuyState) ||
         id == typeid(Controller::PurchasedState);
}

std::shared_ptr<GardenPlantData> EmptyPlant() {
  auto plant = std::make_shared<GardenPlantData>();
  plant->State = TypeToken::Of<GardenPlant::NoneState>();
  return plant;
}

}  // namespace

Controller::GardenGrowBuildingController(GardenGrowBuilding& building)
    : GardenBuildingControllerBase(building), _rarity(building.Rarity), _price(building.Price) {
  // DefaultState differs from the three states a record can hold, so restoring any of them is a
  // change of state.
  _stateMachine =
      std::make_unique<GardenStateMachine<Controller, StateId>>(*this, std::make_shared<DefaultState>());
  _stateMachine->Add(std::make_shared<LockedState>());
  _stateMachine->Add(std::make_shared<BuyState>());
  _stateMachine->Add(std::make_shared<PurchasedState>());
}

Controller::~GardenGrowBuildingController() = default;

// Must come before InitializeAsync, which uses these services without null checks. Those passed by
// reference are kept as plain pointers and have to outlive the controller; the timer and the lock
// are shared.
void Controller::Construct(IGardenHost& host, GardenConfig& config, GardenUserController& user,
                           GardenDataController& data, GardenPlayerController& player,
                           GardenInventoryController& inventory, std::shared_ptr<GardenTimer> timer,
                           std::shared_ptr<GardenOperationLock> lock, GardenParticlesController& particles,
                           GardenItemRenderingController& rendering, GardenEventBus& bus,
                           GardenGrowSaveBatcher& saves) {
  _host = &host;
  _config = &config;
  _user = &user;
  _dataController = &data;
  _player = &player;
  _inventory = &inventory;
  _timer = std::move(timer);
  _lock = std::move(lock);
  _particles = &particles;
  _rendering = &rendering;
  _bus = &bus;
  _saves = &saves;
}

platform::Routine Controller::InitializeAsync() {
  platform::Routine base = GardenBuildingControllerBase::InitializeAsync();
  co_await base;
  // Box i grows plant configuration i, so unequal counts would index past the end of one list in
  // InitializeBox.
  if (Bed()->Boxes.size() != Bed()->Plants().size())
    throw std::runtime_error("Grow building " + Id() + " has " + std::to_string(Bed()->Boxes.size()) + " boxes and " +
                             std::to_string(Bed()->Plants().size()) + " plant configurations");
  for (const auto& box : Bed()->Boxes)
    if (!box) throw std::runtime_error("Grow building " + Id() + " has an empty box slot");

  _settings = _config->BuildingModuleSettings.GrowBuildingSettings;
  InitializeData();
  // InitializeData has to run before this handler can fire, because it writes through _data.
  Disposables().Add(_stateMachine->OnStateChanged().Subscribe([this](StateId state) {
    _data->State = state;
    SaveNow();
  }));
  if (Bed()->TiggerBuy) {
    Disposables().Add(Bed()->TiggerBuy->OnStay().Subscribe([this](platform::physics::Collider*) { OnPurchaseStart(); }));
    Disposables().Add(Bed()->TiggerBuy->OnExit().Subscribe([this](platform::physics::Collider*) { OnPurchaseEnd(); }));
  }
  // Boxes are set up before the bed's state is restored. Restoring the for-sale state calls Lock
  // on them, which has no effect on a box without a state machine.
  for (int i = 0; i < static_cast<int>(Bed()->Boxes.size()); ++i) InitializeBox(i);
  Disposables().Add(Bed()->OnPause().Subscribe([this](bool paused) { OnApplicationPause(paused); }));

  _timer->Initialize(_settings.BuyTime, 0.01f);
  // The timer reports time left and the player's bar wants time spent: with BuyTime 2 and 0.5
  // remaining, it shows 1.5 of 2.
  Disposables().Add(_timer->OnTickFloat().Subscribe([this](float remaining) {
    _player->SetInteractionProgress(_settings.BuyTime - remaining, _settings.BuyTime, 0);
  }));
  if (Bed()->InteractBoxView) Bed()->InteractBoxView->SetPrice(_price);
  // The preview stands for the whole bed but uses the first plant's seed; with no plants, seed or
  // sprite the image keeps what it had.
  if (Bed()->ItemPreviewImage && !Bed()->Plants().empty() && Bed()->Plants().front().Seed) {
    if (auto sprite = _rendering->GetSpriteByItemId(Bed()->Plants().front().Seed->Guid()))
      Bed()->ItemPreviewImage->sprite = sprite->Name();
  }
  // The save subscription is in place: this restore writes the record once.
  _stateMachine->Set(_data->State);
}

void Controller::InitializeData() {
  _data = _dataController->GetBuildingData<Data>(Id());
  if (!_data) {
    auto record = std::make_shared<Data>();
    record->Id = Id();
    record->State = TypeToken::Of<LockedState>();
    record->IsPurchased = true;
    for (std::size_t i = 0; i < Bed()->Boxes.size(); ++i) record->Plants.push_back(EmptyPlant());
    // The pointer is taken before the move empties the local. The data controller then holds the
    // record, and _data just refers to it.
    _data = record.get();
    _dataController->AddBuildingData(std::move(record));
  }
  if (!IsBedState(_data->State)) {
    platform::Log::Warning("[Garden] Grow building " + Id() + " was saved without a bed state; it starts locked");
    _data->State = TypeToken::Of<LockedState>();
  }
  RepairPlants();
}

void Controller::RepairPlants() {
  auto& plants = _data->Plants;
  const std::size_t boxes = Bed()->Boxes.size();
  if (plants.size() != boxes) {
    // Boxes added or taken out of the bed since the record was written.
    platform::Log::Warning("[Garden] Grow building " + Id() + " has " + std::to_string(plants.size()) +
                           " saved plants for " + std::to_string(boxes) + " boxes");
    // Resizing is used to shrink the list, because growing it this way would add null records.
    // With 5 saved and 3 boxes the first 3 stay; with 3 saved and 5 boxes, two empty plants are
    // appended.
    if (plants.size() > boxes) plants.resize(boxes);
    while (plants.size() < boxes) plants.push_back(EmptyPlant());
  }
  // Null entries can also come from the saved list. InitializeBox hands each record to a plant and
  // later writes its state, so a null must not get through.
  for (auto& plant : plants)
    if (!plant) plant = EmptyPlant();
}

void Controller::InitializeBox(int index) {
  GardenGrowBox& box = *Bed()->Boxes[index];
  if (box.TriggerGrow) {
    Disposables().Add(
        box.TriggerGrow->OnStay().Subscribe([this, index](platform::physics::Collider*) { OnGrowStart(index); }));
    Disposables().Add(
        box.TriggerGrow->OnExit().Subscribe([this, index](platform::physics::Collider*) { OnGrowEnd(index); }));
  }
  // The state handler below captures this shared pointer, which keeps the record alive for as long
  // as the handler exists.
  std::shared_ptr<GardenPlantData> record = _data->Plants[index];
  auto plant = std::make_unique<GardenPlant>(std::make_unique<GardenTimer>(*_host));
  plant->Initialize(Bed()->Plants()[index], record);
  // Growth ticks are frequent and go to the batcher; a state change below is saved straight away.
  Disposables().Add(plant->OnGrowing().Subscribe([this](int) { _saves->RequestSave(); }));
  // This follows the plant's state, not the box's, so locking a box for sale is not written into
  // the plant's record.
  Disposables().Add(plant->StateObservable().OnStateChanged().Subscribe([this, record](GardenPlant::StateId state) {
    record->State = state;
    SaveNow();
  }));
  box.Initialize(*plant, _config->BuildingModuleSettings.GetMaterialByRarity(_rarity), _config->GrayMaterial.Shared());
  _boxedToPlants[&box] = plant.get();
  // Appending in index order keeps _plants[index] matched to the index captured by the zone
  // handlers. The plant itself stays at the same address, so the pointers given to the box and the
  // map remain valid after the move.
  _plants.push_back(std::move(plant));
}

// Pending saves are flushed before the plants go. The null checks let this run even if Construct
// was not called.
platform::Routine Controller::ReleaseAsync() {
  if (_saves) _saves->Flush();
  if (_timer) _timer->Stop();
  if (_lock) _lock->Break();
  // The map holds plain pointers into _plants, so it is emptied first.
  _boxedToPlants.clear();
  _plants.clear();
  platform::Routine base = GardenBuildingControllerBase::ReleaseAsync();
  co_await base;
}

bool Controller::IsLocked() const { return CurrentState() == typeid(LockedState); }
bool Controller::IsPurchased() const { return CurrentState() == typeid(PurchasedState); }

// Works just from the locked state, so a second call returns false and notifies nobody. The state
// is set before the notification, so subscribers already see a bed for sale.
bool Controller::TryUnlock() {
  if (!IsLocked()) return false;
  _stateMachine->Set(typeid(BuyState));
  _onUnlocked.OnNext(this);
  return true;
}

bool Controller::TryPurchase() {
  if (CurrentState() != typeid(BuyState) || !_user->IsEnoughCoins(_price)) return false;
  // Coins are taken before the state changes, because that change triggers a save.
  _user->RemoveCoins(_price);
  _stateMachine->Set(typeid(PurchasedState));
  _onPurchased.OnNext(this);
  _data->IsPurchased = false;
  SaveNow();
  return true;
}

// Gives null for a box that was not set up here, and after ReleaseAsync has emptied the map.
GardenPlant* Controller::PlantOf(const GardenGrowBox& box) const {
  auto it = _boxedToPlants.find(&box);
  return it == _boxedToPlants.end() ? nullptr : it->second;
}

void Controller::ShowBed(bool visible) {
  if (Bed() && Bed()->BuildingObject) Bed()->BuildingObject->SetActive(visible);
}

void Controller::ShowBuyPlatform(bool visible) {
  if (Bed() && Bed()->BuyPlatformObject) Bed()->BuyPlatformObject->SetActive(visible);
}

void Controller::SetBoxesLocked(bool locked) {
  if (!Bed()) return;
  for (const auto& box : Bed()->Boxes) {
    if (!box) continue;
    if (locked) {
      box->Lock();
    } else {
      box->Unlock();
    }
  }
}

// Runs repeatedly while the player stays in the zone. The plant's state picks one branch, so a
// call makes at most one step: planting and watering take separate calls. A growing plant matches
// no branch, and the call then just keeps the box highlighted.
void Controller::OnGrowStart(int index) {
  GardenGrowBox* box = Bed()->Boxes[index].Get();
  GardenPlant* plant = _plants[index].get();
  if (!box) return;
  if (box->InteractBoxView) box->InteractBoxView->SetInteract(true);
  const GardenPlantConfig& config = plant->Config();
  platform::Transform* playerTransform = _player->PlayerTransform();
  const GardenPlant::StateId state = plant->CurrentState();
  bool stepped = false;

  if (state == typeid(GardenPlant::NoneState)) {
    // A plant without a configured seed is handled like an empty inventory: the player sees the
    // no-seed text.
    GardenItemModelPtr seeds = config.Seed ? _inventory->GetItem(config.Seed->Guid()) : nullptr;
    if (!seeds) {
      _player->SetInteractionInfoText(kNoSeed);
      return;
    }
    // The stack may go with its last seed: keep what the flow and the event need.
    const platform::Template* seedModel = seeds->Info().Template.Get();
    const std::string seedId = seeds->Id();
    if (plant->TryGrow(*seeds)) {
      stepped = true;
      if (playerTransform)
        _particles->PlayPickupFlowFromTemplate(playerTransform->Position(), seedModel, &box->GetTransform());
      _bus->Publish(GardenBuildingGrowingAnalyticsEvent::GrowPlant(Id(), index, _rarity, seedId));
    }
  } else if (state == typeid(GardenPlant::WaitWaterState)) {
    // Any item of the water bucket type will do, unlike planting, which needs the configured seed.
    // Without one the call ends with no text.
    const std::optional<std::string> waterId = _inventory->FirstItemId(GardenItemType::BucketOfWater);
    GardenItemModelPtr water = waterId ? _inventory->GetItem(*waterId) : nullptr;
    if (!water) return;
    const platform::Template* waterModel = water->Info().Template.Get();
    if (plant->TryWater(*water)) {
      stepped = true;
      if (playerTransform)
        _particles->PlayPickupFlowFromTemplate(playerTransform->Position(), waterModel, &box->GetTransform());
      _bus->Publish(GardenBuildingGrowingAnalyticsEvent::WaterPlant(Id(), index, _rarity));
    }
  } else if (state == typeid(GardenPlant::GrowedState)) {
    const GardenHarvestedPlantInfo* ripe = plant->HarvestedInfo();
    // Checked before TryHarvest, so with a full inventory the plant stays ripe and can be
    // harvested on a later call.
    if (ripe && ripe->Item && !_inventory->CanAddItem(ripe->Item->Guid())) {
      _player->SetInteractionInfoText(kFullInventory);
      return;
    }
    const GardenHarvestedPlantInfo* info = nullptr;
    if (plant->TryHarvest(info)) {
      stepped = true;
      if (info && info->Item) {
        for (int unit = 0; unit < info->Count; ++unit) {
          // Units go in one at a time. With Count 3 and room for 2, the third attempt fails, a
          // warning is logged and the loop ends.
          if (!_inventory->TryAddItem(info->Item->Guid())) {
            platform::Log::Warning("[Garden] The harvest of " + info->Guid() + " did not fit the inventory");
            break;
          }
          _particles->PlayPickupFlowFromTemplate(box->GetTransform().Position(), info->Template.Get());
        }
        _bus->Publish(
            GardenBuildingGrowingAnalyticsEvent::HarvestPlant(Id(), index, _rarity, info->Guid(), info->Count));
      }
    }
  }
  // Only a step that changed the plant counts as an interaction: a box standing in growth
  // would otherwise report one every physics step.
  if (stepped) _bus->Publish(GardenBuildingInteractEvent(Id(), GardenBuildingInteractType::Grow));
}

void Controller::OnGrowEnd(int index) {
  GardenGrowBox* box = Bed()->Boxes[index].Get();
  if (box && box->InteractBoxView) box->InteractBoxView->SetInteract(false);
  _player->ClearInteractionUI();
}

void Controller::OnPurchaseStart() {
  if (Bed()->InteractBoxView) Bed()->InteractBoxView->SetInteract(true);
  // Only a bed for sale is sold, whatever zone the scene leaves active.
  if (CurrentState() != typeid(BuyState)) return;
  // The zone keeps calling while the player stands in it; this stops a second purchase from
  // starting during the wait.
  if (_lock->IsRunning()) return;
  if (!_user->IsEnoughCoins(_price)) {
    _player->SetInteractionInfoText(kNoMoney);
    return;
  }
  _lock->Run(Purchase());
}

platform::Routine Controller::Purchase() {
  // A timer that has already left its None state is not started again, so the wait joins the
  // countdown in progress.
  if (_timer->GetState() == GardenTimer::State::None) _timer->Start();
  if (_timer->GetState() != GardenTimer::State::None) {
    platform::Routine wait = _timer->WaitUntilFinished();
    co_await wait;
  }
  // The coins are checked again: they may have been spent during the wait.
  if (TryPurchase() && Bed()) _particles->PlayCoinsRemoveFromTransform(Bed()->GetTransform());
  const std::string id = Id();
  OnPurchaseEnd();
  _bus->Publish(GardenBuildingInteractEvent(id, GardenBuildingInteractType::Buy));
}

// Reached both when the player leaves the buy zone and when Purchase has finished its attempt, so
// it has to cope with a timer or lock in either situation.
void Controller::OnPurchaseEnd() {
  if (Bed() && Bed()->InteractBoxView) Bed()->InteractBoxView->SetInteract(false);
  _timer->Stop();
  _player->ClearInteractionUI();
  _lock->Break();
}

void Controller::OnApplicationPause(bool paused) {
  // Plants hear about both pausing and resuming, and before the flush, so that save requests they
  // make on pause are included.
  for (const auto& plant : _plants) plant->ApplicationPause(paused);
  // What the plants wrote is on disk before the application may be killed.
  if (paused) _saves->Flush();
}

void Controller::SaveNow() { _dataController->Save(); }

}  // namespace Torvel::MiniGame::Garden
