#pragma once

#include <string>
#include <typeindex>

#include "foundation/event_bus/adv_signals.h"

namespace Offers {
class OfferReactiveImpl;
}

namespace Offers::OfferSignals {

// An offer's first show or replay: the event handler opens its popup.
struct ShowOfferSignal {
  OfferReactiveImpl* Offer = nullptr;
  std::string OpenDescription;
};

// Opens an offer's popup with the description "cheat".
struct ShowOfferCheatSignal {
  OfferReactiveImpl* Offer = nullptr;
};

// Offers changed state: the icons follow.
struct UpdateIconsSignal {};

}  // namespace Offers::OfferSignals

namespace simple_offers::Scipts::EventBus::Signal {

// A window opened (the main menu, the skins shop), sent through the offer activation gate.
struct OpenWindowSignal {
  std::type_index WindowType = typeid(void);
  std::string OpenWindowDescription;
  std::string ToString() const { return "OpenWindowSignal " + OpenWindowDescription; }
};

}  // namespace simple_offers::Scipts::EventBus::Signal

namespace Project::Scripts::EventBus::Signals {

// Mouse buttons pressed in a frame, for testing offer conditions on the desktop.
struct LeftMouseClickedSignal {};
struct RightMouseClickedSignal {};
struct MouseWheelClickedSignal {};

}  // namespace Project::Scripts::EventBus::Signals
