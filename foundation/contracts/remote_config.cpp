#include "foundation/contracts/remote_config.h"

namespace Kordel::Script::RemoteConfig::Interfaces {

platform::Routine RemoteConfigStandIn::Initialize() {
  co_await platform::NextFrame{};
  initialized_ = true;
}

}  // namespace Kordel::Script::RemoteConfig::Interfaces
