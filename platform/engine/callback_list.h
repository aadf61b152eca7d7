#pragma once

#include "platform/reactive/event.h"

namespace platform {

// The multicast list of engine signals and widget events: the reactive layer's event with
// snapshot dispatch (a callback added during a call waits for the next one, one removed during
// it is still called), plus the names engine code uses.
template <typename... Args>
class CallbackList : public reactive::Event<Args...> {
 public:
  using Token = reactive::EventToken;
  void Clear() { this->RemoveAll(); }
};

}  // namespace platform
