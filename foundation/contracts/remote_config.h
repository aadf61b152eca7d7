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

}  // namespace Kordel::Script::RemoteConfig::Interfaces
