#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "garden/buildings/garden_building_base.h"
#include "garden/buildings/garden_buildings_settings.h"
#include "garden/framework/garden_module.h"
#include "garden/progression/garden_progression_controller.h"
#include "garden/runtime/garden_event_bus.h"
#include "platform/di/marked_injection.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/routine.h"
#include "platform/reactive/disposable.h"

namespace Torvel::MiniGame::Garden {

// How one concrete building component becomes its controller: made with the component, then
// injected from the garden scope (its InjectMembers) and from the buildings module's scope (its
// members marked GardenModuleInjectAttribute).
struct GardenBuildingKind {
  std::type_index Component;
  std::shared_ptr<GardenBuildingControllerBase> (*Create)(GardenBuildingBase& building,
                                                          platform::di::IObjectResolver& garden,
                                                          platform::di::IObjectResolver& module);
};

template <typename TComponent, typename TController>
GardenBuildingKind BuildingKind() {
  static_assert(std::is_base_of_v<GardenBuildingBase, TComponent>);
  static_assert(std::is_base_of_v<GardenBuildingControllerBase, TController>);
  return {typeid(TComponent),
          [](GardenBuildingBase& building, platform::di::IObjectResolver& garden,
             platform::di::IObjectResolver& module) -> std::shared_ptr<GardenBuildingControllerBase> {
            auto controller = std::make_shared<TController>(static_cast<TComponent&>(building));
            garden.Inject(*controller);
            platform::di::InjectMarked<GardenModuleInjectAttribute>(module, *controller);
            return controller;
          }};
}

// The building kinds, matched by the component's exact class. Bind an instance in the garden
// scope to use another list; the shipped one is Shipped().
class GardenBuildingKinds {
 public:
  explicit GardenBuildingKinds(std::vector<GardenBuildingKind> kinds) : _kinds(std::move(kinds)) {}
  // Null when no kind is made for that component class.
  const GardenBuildingKind* Find(std::type_index component) const;
  static const GardenBuildingKinds& Shipped();

 private:
  std::vector<GardenBuildingKind> _kinds;
};

// The table of building controllers, one per building component of the garden scene, by id in
// creation order. Purchases and unlocks are republished on the bus with their analytics event.
class GardenBuildingsController final : public IGardenBuildingsController {
 public:
  using InjectConstructor = platform::di::Constructor<platform::di::IObjectResolver&, GardenEventBus&>;
  GardenBuildingsController(platform::di::IObjectResolver& garden, GardenEventBus& bus);
  ~GardenBuildingsController() override;

  // The buildings module's scope (the controllers' module-injected members come from it).
  platform::di::IObjectResolver* _moduleScope = nullptr;
  static inline const platform::di::Marked<GardenModuleInjectAttribute, &GardenBuildingsController::_moduleScope>
      MarkedMembers{};

  // Every active building component in instance-id order, one controller after another. A
  // duplicate id or a component of no known kind throws, and no further building is set up.
  platform::Routine Initialize();
  // Releases every controller in table order, then empties the table.
  platform::Routine ReleaseAsync();

  // The questable controllers that are not locked, in table order.
  std::vector<IGardenQuestableBuilding*> GetQuestableBuildings() const;
  IGardenQuestableBuilding* GetQuestableBuilding(const std::string& id) const;
  bool TryUnlockBuildingById(const std::string& id) override;
  bool TryPurchaseBuildingById(const std::string& id) override;
  bool IsPurchasedBuildingById(const std::string& id) const override;

  // The controller of that building; null when there is none.
  GardenBuildingControllerBase* GetController(const std::string& id) const;
  std::size_t Count() const { return _controllers.size(); }

 private:
  void OnPurchasedBuilding(IGardenPurchasableBuilding* building);
  void OnUnlockedBuilding(IGardenLockableBuilding* building);

  platform::di::IObjectResolver* _garden;
  GardenEventBus* _bus;
  std::vector<std::shared_ptr<GardenBuildingControllerBase>> _controllers;
  std::unique_ptr<platform::reactive::CompositeDisposable> _disposables;
};

class GardenBuildingsModule final : public IGardenModule {
 public:
  using Settings = GardenBuildingsModuleSettings;

  using InjectConstructor = platform::di::Constructor<GardenBuildingsController&>;
  explicit GardenBuildingsModule(GardenBuildingsController& controller) : _controller(&controller) {}

  platform::Routine InitializeAsync() override { return _controller->Initialize(); }
  platform::Routine ReleaseAsync() override { return _controller->ReleaseAsync(); }

 private:
  GardenBuildingsController* _controller;
};

}  // namespace Torvel::MiniGame::Garden
