#pragma once

#include <optional>
#include <string>

#include "platform/engine/routine.h"

namespace Kordel::Script::RemoteConfig::Interfaces {

// The remote configuration record; the remote-configuration layer fills the rest.
struct RemoteConfigRoot {
  // The A/B test variant; none when the record names none.
  std::optional<std::string> Variant = "default";
};

class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  // Ends once the configuration is ready (fetched, or the built-in defaults).
  virtual platform::Routine Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  virtual const RemoteConfigRoot& GetConfig() const = 0;
};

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
