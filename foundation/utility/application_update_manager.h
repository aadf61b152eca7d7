#pragma once

#include <functional>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/sdk/app_update.h"

namespace Kordel::Script::Utility {

// Asks the store once, at start, whether a newer build is out and opens its update screen
// when one is.
class ApplicationUpdateManager final : public platform::Component {
 public:
  using ClientFactory = std::function<std::unique_ptr<platform::sdk::IAppUpdateClient>()>;

  // The host's store client; without one a stand-in answers that nothing is to update.
  void SetClientFactory(ClientFactory factory) { _clientFactory = std::move(factory); }
  platform::sdk::IAppUpdateClient* Client() const { return _appUpdateManager.get(); }
  bool IsChecking() const { return _check.IsRunning(); }

  void Start() override;

 private:
  platform::Routine CheckForUpdate();

  ClientFactory _clientFactory;
  std::unique_ptr<platform::sdk::IAppUpdateClient> _appUpdateManager;
  platform::RoutineHandle _check;
};

}  // namespace Kordel::Script::Utility
