/*
 * Creates a controller for each building component found in the scene and answers calls by
 * building id from the resulting table. Initialize picks a kind by the component's class, has it
 * create the controller, awaits the setup and subscribes to purchases and unlocks, which go out as
 * bus events. What a building can do is found by dynamic_cast, so the Try calls return false both
 * for an unknown id and for a missing ability. ReleaseAsync empties the table, after which
 * Initialize can run again.
 */
#include "garden/buildings/garden_buildings_controller.h"

#include <stdexcept>

#include "garden/events/garden_events.h"
#include "platform/core/type_name.h"
#include "platform/engine/engine.h"

namespace Torvel::MiniGame::Garden {

// A subclass of a listed component does not match, and the first of two equal entries wins. The
// pointer leads into this list and lives no longer than it.
const GardenBuildingKind* GardenBuildingKinds::Find(std::type_index component) const {
  for (const auto& kind : _kinds)
    if (kind.Component == component) return &kind;
  return nullptr;
}

GardenBuildingsController::GardenBuildingsController(platform::di::IObjectResolver& garden, GardenEventBus& bus)
    : _garden(&garden), _bus(&bus) {}

// The handlers capture this, and a shared controller may outlive the table, so they are cut here.
GardenBuildingsController::~GardenBuildingsController() {
  if (_disposables) _disposables->Dispose();
}

platform::Routine GardenBuildingsController::Initialize() {
  // A restart meets the table of the last run emptied by its release; a release that never ran
  // must not leave stale controllers either.
  _controllers.clear();
  if (_disposables) _disposables->Dispose();
  _disposables = std::make_unique<platform::reactive::CompositeDisposable>();
  const GardenBuildingKinds* kinds = _garden->TryResolve<GardenBuildingKinds>();
  if (!kinds) kinds = &GardenBuildingKinds::Shipped();
  platform::di::IObjectResolver& module = _moduleScope ? *_moduleScope : *_garden;

  // Held as Refs because the awaits below let time pass: a building destroyed meanwhile reads as
  // null and is skipped.
  std::vector<platform::Ref<GardenBuildingBase>> buildings;
  for (GardenBuildingBase* found : platform::Engine::Current().FindObjectsOfType<GardenBuildingBase>())
    buildings.emplace_back(found);
  for (const platform::Ref<GardenBuildingBase>& ref : buildings) {
    GardenBuildingBase* building = ref.Get();
    if (!building) continue;
    // Compared with the controllers finished so far: for ids a, b, a the third throws while the
    // first two stay in the table.
    if (GetController(building->Id()))
      throw std::runtime_error("Buildings with the same id: " + building->Id() + " already exist");
    // typeid on a reference to a polymorphic object yields its dynamic class, which Find needs.
    const GardenBuildingBase& concrete = *building;
    const GardenBuildingKind* kind = kinds->Find(typeid(concrete));
    if (!kind)
      throw std::out_of_range("No building controller for " + platform::TypeNames::Of(typeid(concrete)).full);
    std::shared_ptr<GardenBuildingControllerBase> controller = kind->Create(*building, *_garden, module);
    // Whatever the controller fires during its own setup comes before the handlers below are
    // attached.
    co_await controller->InitializeAsync();
    if (auto* purchasable = dynamic_cast<IGardenPurchasableBuilding*>(controller.get())) {
      _disposables->Add(purchasable->OnPurchased().Subscribe(
          [this](IGardenPurchasableBuilding* bought) { OnPurchasedBuilding(bought); }));
    }
    if (auto* lockable = dynamic_cast<IGardenLockableBuilding*>(controller.get())) {
      _disposables->Add(
          lockable->OnUnlocked().Subscribe([this](IGardenLockableBuilding* unlocked) { OnUnlockedBuilding(unlocked); }));
    }
    _controllers.push_back(std::move(controller));
  }
}

platform::Routine GardenBuildingsController::ReleaseAsync() {
  // Walk a copy: the table is emptied below and nothing may change it meanwhile.
  std::vector<std::shared_ptr<GardenBuildingControllerBase>> controllers = _controllers;
  for (const auto& controller : controllers) co_await controller->ReleaseAsync();
  // Cut only after the last release, so a purchase or unlock fired during a release still reaches
  // the bus.
  if (_disposables) _disposables->Dispose();
  _controllers.clear();
}

GardenBuildingControllerBase* GardenBuildingsController::GetController(const std::string& id) const {
  for (const auto& controller : _controllers)
    if (controller->BuildingId() == id) return controller.get();
  return nullptr;
}

// The pointers are not owning; the table keeps the controllers alive until it is emptied.
std::vector<IGardenQuestableBuilding*> GardenBuildingsController::GetQuestableBuildings() const {
  std::vector<IGardenQuestableBuilding*> boards;
  for (const auto& controller : _controllers) {
    auto* board = dynamic_cast<IGardenQuestableBuilding*>(controller.get());
    if (!board) continue;
    auto* lockable = dynamic_cast<IGardenLockableBuilding*>(controller.get());
    if (lockable && lockable->IsLocked()) continue;
    boards.push_back(board);
  }
  return boards;
}

// Unlike the list above, this also returns a locked building.
IGardenQuestableBuilding* GardenBuildingsController::GetQuestableBuilding(const std::string& id) const {
  return dynamic_cast<IGardenQuestableBuilding*>(GetController(id));
}

bool GardenBuildingsController::TryUnlockBuildingById(const std::string& id) {
  auto* lockable = dynamic_cast<IGardenLockableBuilding*>(GetController(id));
  // A dynamic_cast of null gives null, so an unknown id needs no check of its own.
  return lockable && lockable->TryUnlock();
}

bool GardenBuildingsController::TryPurchaseBuildingById(const std::string& id) {
  auto* purchasable = dynamic_cast<IGardenPurchasableBuilding*>(GetController(id));
  return purchasable && purchasable->TryPurchase();
}

bool GardenBuildingsController::IsPurchasedBuildingById(const std::string& id) const {
  GardenBuildingControllerBase* controller = GetController(id);
  if (!controller) return false;
  auto* purchasable = dynamic_cast<IGardenPurchasableBuilding*>(controller);
  // A building that cannot be bought counts as purchased; an unknown id does not.
  return !purchasable || purchasable->IsPurchased();
}

void GardenBuildingsController::OnPurchasedBuilding(IGardenPurchasableBuilding* building) {
  _bus->Publish(GardenBuildingPurchasedEvent(building->Id()));
  _bus->Publish(GardenBuildingActionAnalyticsEvent(building->Id(), building->Type(), building->Rarity(),
                                                   GardenBuildingActionType::Buy));
}

void GardenBuildingsController::OnUnlockedBuilding(IGardenLockableBuilding* building) {
  _bus->Publish(GardenBuildingUnlockedEvent(building->Id()));
  _bus->Publish(GardenBuildingActionAnalyticsEvent(building->Id(), building->Type(), building->Rarity(),
                                                   GardenBuildingActionType::Unlock));
}

}  // namespace Torvel::MiniGame::Garden
