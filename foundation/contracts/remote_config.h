#pragma once

#include <string>

#include "platform/engine/routine.h"

namespace Kordel::Script::RemoteConfig::Interfaces {

// The remote configuration record; the remote-configuration layer fills the rest.
struct RemoteConfigRoot {
  std::string Variant = "default";
};

class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  // Ends once the configuration is ready (fetched, or the built-in defaults).
  virtual platform::Routine Initialize() = 0;
  virtual const RemoteConfigRoot& GetConfig() const = 0;
};

// Until the remote-configuration layer lands: the built-in defaults, ready after one frame.
class RemoteConfigStandIn final : public IRemoteConfig {
 public:
  platform::Routine Initialize() override;
  const RemoteConfigRoot& GetConfig() const override { return config_; }

 private:
  RemoteConfigRoot config_;
};

}  // namespace Kordel::Script::RemoteConfig::Interfaces
