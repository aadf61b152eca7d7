#include "foundation/runtime/runtime_types.h"

#include "foundation/runtime/routine_runner/routine_runner.h"
#include "platform/content/type_registry.h"

namespace Kordel::Script::Services {

void RegisterRuntimeTypes() {
  static const bool once = [] {
    platform::TypeRegistry::Component<RoutineRunner::RoutineRunner>("_Kordel.Script.Services.RoutineRunner.RoutineRunner");
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script::Services
