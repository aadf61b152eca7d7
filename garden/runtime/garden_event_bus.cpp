/*
 * Ties the static bus pointer to a bus's lifetime and tears down its subjects.
 */
#include "garden/runtime/garden_event_bus.h"

#include "platform/core/log.h"

namespace Torvel::MiniGame::Garden {

GardenEventBus::GardenEventBus() { GardenEventBusUtils::Initialize(this); }

GardenEventBus::~GardenEventBus() {
  Dispose();
  // A bus gone must not stay the static one.
  if (GardenEventBusUtils::Bus() == this) GardenEventBusUtils::Initialize(nullptr);
}

void GardenEventBus::Dispose() {
  // Moved out first, so a publish or subscribe made during disposal meets an empty map and cannot
  // disturb the loop.
  auto subjects = std::move(_subjects);
  _subjects.clear();
  for (auto& [type, entry] : subjects) entry.dispose(entry.subject.get());
}

void GardenEventBusUtils::NoBus() { platform::Log::Warning("[Garden] No event bus: the event is dropped"); }

}  // namespace Torvel::MiniGame::Garden
