#include "foundation/stand_ins/remote_config_stand_in.h"

namespace Kordel::Script::RemoteConfig::Interfaces {

platform::Routine RemoteConfigStandIn::Initialize() {
  co_await platform::NextFrame{};
  initialized_ = true;
}

}  // namespace Kordel::Script::RemoteConfig::Interfaces
