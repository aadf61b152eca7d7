#include "foundation/runtime/pause_service.h"

#include "platform/engine/time.h"

namespace Kordel::Script::Services {

void PauseService::AddPause() {
  if (_holders++ == 0) platform::Time::SetTimeScale(0);
}

void PauseService::RemovePause() {
  if (_holders == 0) return;
  if (--_holders == 0) platform::Time::SetTimeScale(1);
}

}  // namespace Kordel::Script::Services
