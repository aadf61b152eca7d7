#pragma once

#include "platform/engine/routine.h"

namespace Kordel::Script::Services::Modules::Loading {

// Shows the loading screen while a workload routine runs. Each call returns the routine to
// await: it ends after the screen has faded out.
class ILoadingFlow {
 public:
  virtual ~ILoadingFlow() = default;
  virtual platform::Routine Startup(platform::Routine workload) = 0;
  virtual platform::Routine Transition(platform::Routine workload) = 0;
};

}  // namespace Kordel::Script::Services::Modules::Loading
