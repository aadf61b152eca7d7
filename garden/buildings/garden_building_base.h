#pragma once

// The shared building framework: the scene component every building carries, the capabilities a
// building controller may have, and the base of the controllers.

#include <memory>
#include <string>
#include <vector>

#include "garden/buildings/garden_building_types.h"
#include "garden/items/garden_item_info.h"
#include "platform/content/asset.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"

namespace Torvel::MiniGame::Garden {

class IGardenQuest;
class GardenQuestInfo;

// One per building in the garden scene: its id (unique in the scene) and kind. Subclasses hold
// the building's own scene references.
class GardenBuildingBase : public platform::Behaviour {
 public:
  std::string _id;
  GardenBuildingType _type = GardenBuildingType::None;

  const std::string& Id() const { return _id; }
  GardenBuildingType Type() const { return _type; }
};

class IGardenBuildingInfo {
 public:
  virtual ~IGardenBuildingInfo() = default;
  virtual const std::string& Id() const = 0;
  virtual GardenBuildingType Type() const = 0;
  virtual GardenRarity Rarity() const = 0;
};

class IGardenLockableBuilding : public virtual IGardenBuildingInfo {
 public:
  virtual bool IsLocked() const = 0;
  // Fires with the building when it is unlocked.
  virtual platform::reactive::Observable<IGardenLockableBuilding*> OnUnlocked() const = 0;
  // True when it was locked (and is unlocked now).
  virtual bool TryUnlock() = 0;
};

class IGardenPurchasableBuilding : public virtual IGardenBuildingInfo {
 public:
  // In garden coins.
  virtual int Price() const = 0;
  virtual bool IsPurchased() const = 0;
  // Fires with the building after a purchase.
  virtual platform::reactive::Observable<IGardenPurchasableBuilding*> OnPurchased() const = 0;
  // True only when the purchase happened.
  virtual bool TryPurchase() = 0;
};

class IGardenQuestableBuilding : public virtual IGardenBuildingInfo {
 public:
  // The running quest (none between quests).
  virtual std::shared_ptr<IGardenQuest> Quest() const = 0;
  // The quests this board may offer.
  virtual const std::vector<platform::AssetRef<GardenQuestInfo>>& QuestsAvailable() const = 0;
  virtual void OnQuestStart(const std::shared_ptr<IGardenQuest>& quest) = 0;
  virtual void OnQuestCompleted(const std::shared_ptr<IGardenQuest>& quest) = 0;
  virtual void OnQuestEnd(const std::shared_ptr<IGardenQuest>& quest) = 0;
};

// The base of every building controller, made for one scene component. Controllers implement
// the capability interfaces above as they need.
class GardenBuildingControllerBase {
 public:
  explicit GardenBuildingControllerBase(GardenBuildingBase& building);
  virtual ~GardenBuildingControllerBase();
  GardenBuildingControllerBase(const GardenBuildingControllerBase&) = delete;
  GardenBuildingControllerBase& operator=(const GardenBuildingControllerBase&) = delete;

  // Null once the building's object is destroyed.
  GardenBuildingBase* Building() const { return _building.Get(); }
  // The building id, kept from construction (it outlives the scene object).
  const std::string& BuildingId() const { return _buildingId; }
  // Every subscription of the controller; a new group at each initialisation, disposed at release.
  platform::reactive::CompositeDisposable& Disposables() { return *_disposables; }

  // A fresh subscription group, then one frame. Overrides run this first.
  virtual platform::Routine InitializeAsync();
  // Disposes the subscriptions, destroys the building's object, then one frame.
  virtual platform::Routine ReleaseAsync();

 private:
  platform::Ref<GardenBuildingBase> _building;
  std::string _buildingId;
  std::unique_ptr<platform::reactive::CompositeDisposable> _disposables;
};

}  // namespace Torvel::MiniGame::Garden
