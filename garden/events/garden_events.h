#pragma once

// Events of the garden bus that several modules share; each module's own events live beside it.

#include <string>

#include "garden/buildings/garden_building_types.h"
#include "garden/events/garden_analytics_events.h"
#include "garden/runtime/garden_event_bus.h"

namespace Torvel::MiniGame::Garden {

// A building interaction finished (an interstitial follows).
struct GardenBuildingInteractEvent : IGardenEvent {
  std::string BuildingId;
  GardenBuildingInteractType InteractType = GardenBuildingInteractType::None;
  GardenBuildingInteractEvent(std::string id, GardenBuildingInteractType type)
      : BuildingId(std::move(id)), InteractType(type) {}
};

// A building was bought (its id is its scene id).
struct GardenBuildingPurchasedEvent : IGardenEvent {
  std::string BuildingId;
  explicit GardenBuildingPurchasedEvent(std::string id) : BuildingId(std::move(id)) {}
};

struct GardenBuildingUnlockedEvent : IGardenEvent {
  std::string BuildingId;
  explicit GardenBuildingUnlockedEvent(std::string id) : BuildingId(std::move(id)) {}
};

// The HUD's skin shop or emotion shop opened (true) or closed (false).
struct GardenHUDSkinsEvent : IGardenEvent {
  bool IsOpen = false;
  explicit GardenHUDSkinsEvent(bool isOpen) : IsOpen(isOpen) {}
};
struct GardenHUDEmoteEvent : IGardenEvent {
  bool IsOpen = false;
  explicit GardenHUDEmoteEvent(bool isOpen) : IsOpen(isOpen) {}
};

}  // namespace Torvel::MiniGame::Garden
