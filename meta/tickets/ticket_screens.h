#pragma once

#include "platform/core/date_time.h"

namespace Kordel::Script::Meta::Tickets {

// The wheel of fortune window's controller as the ticket refill feeds it.
class IWheelOfFortuneWindow {
 public:
  virtual ~IWheelOfFortuneWindow() = default;
  virtual bool IsOpen() const = 0;
  virtual void Refresh() = 0;
  virtual void SetTicketTimer(platform::TimeSpan timeLeft) = 0;
};

// The popup of the tickets gained while away; the refill only opens it.
class ICollectIdleTicketsOverlay {
 public:
  virtual ~ICollectIdleTicketsOverlay() = default;
};

}  // namespace Kordel::Script::Meta::Tickets
