#pragma once

#include "foundation/contracts/remote_config.h"

namespace Kordel::Script::RemoteConfig::Interfaces {

// Until the remote-configuration layer lands: the built-in defaults, ready after one frame.
class RemoteConfigStandIn final : public IRemoteConfig {
 public:
  platform::Routine Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  const RemoteConfigRoot& GetConfig() const override { return config_; }

 private:
  RemoteConfigRoot config_;
  bool initialized_ = false;
};

}  // namespace Kordel::Script::RemoteConfig::Interfaces
