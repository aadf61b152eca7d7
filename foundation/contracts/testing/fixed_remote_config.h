#pragma once

#include "foundation/contracts/remote_config.h"

namespace Kordel::Script::RemoteConfig::Interfaces {

// A remote configuration with a given record, ready one frame after it is asked.
class FixedRemoteConfig final : public IRemoteConfig {
 public:
  FixedRemoteConfig() { root.Variant = "default"; }
  platform::reactive::Event<>& OnInitialized() override { return initializedEvent; }
  bool IsInitialized() const override { return initialized; }
  platform::Routine Initialize() override {
    co_await platform::NextFrame{};
    initialized = true;
    initializedEvent.Invoke();
  }
  const RemoteConfigRoot& GetConfig() const override { return root; }

  RemoteConfigRoot root;
  bool initialized = false;
  platform::reactive::Event<> initializedEvent;
};

}  // namespace Kordel::Script::RemoteConfig::Interfaces
