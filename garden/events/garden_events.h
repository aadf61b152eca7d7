#pragma once

// Events of the garden bus that several modules share; each module's own events live beside it.

#include <string>

#include "garden/runtime/garden_event_bus.h"

namespace Torvel::MiniGame::Garden {

// The coin balance changed: the new balance and the change (negative for a spend).
struct GardenCoinsChangedAnalyticsEvent : IGardenEvent {
  int Balance = 0;
  int Change = 0;
  GardenCoinsChangedAnalyticsEvent(int balance, int change) : Balance(balance), Change(change) {}
};

// A building was bought (its id is its scene id).
struct GardenBuildingPurchasedEvent : IGardenEvent {
  std::string BuildingId;
  explicit GardenBuildingPurchasedEvent(std::string id) : BuildingId(std::move(id)) {}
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
