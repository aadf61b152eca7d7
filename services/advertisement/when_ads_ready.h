#pragma once

#include <functional>
#include <memory>

#include "foundation/contracts/advertisement.h"
#include "platform/reactive/event.h"

namespace Kordel::Script::Advertisement {

// Runs `ready` once the manager's presenters exist: now when they do, else when the SDK reports
// ready. The token removes a wait still pending (empty when it ran at once).
inline platform::reactive::EventToken WhenAdsReady(IAdvertisementManager& manager, std::function<void()> ready) {
  if (manager.Initialized()) {
    ready();
    return {};
  }
  auto token = std::make_shared<platform::reactive::EventToken>();
  *token = manager.OnSdkInitialized().Add([&manager, token, ready = std::move(ready)] {
    manager.OnSdkInitialized().Remove(*token);
    ready();
  });
  return *token;
}

}  // namespace Kordel::Script::Advertisement
