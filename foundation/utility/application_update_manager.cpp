#include "foundation/utility/application_update_manager.h"

#include "platform/core/log.h"

namespace Kordel::Script::Utility {

using namespace platform::sdk;

void ApplicationUpdateManager::Start() { _check = StartRoutine(CheckForUpdate()); }

platform::Routine ApplicationUpdateManager::CheckForUpdate() {
  _appUpdateManager = _clientFactory ? _clientFactory() : std::make_unique<AppUpdateClientStandIn>();
  if (!_appUpdateManager) co_return;
  platform::Log::Info("CheckForUpdate");
  auto infoOperation = _appUpdateManager->GetAppUpdateInfo();
  // Raw pointers in the awaited predicates: the operations live in this frame, and g++ 12
  // mishandles temporaries with owning captures inside co_await.
  const AppUpdateInfoOperation* pendingInfo = infoOperation.get();
  co_await platform::WaitUntil{[pendingInfo] { return pendingInfo->IsDone; }};
  if (!infoOperation->IsSuccessful) {
    platform::Log::Error(platform::sdk::ToString(infoOperation->Error));
    co_return;
  }
  const std::string successful = "appUpdateInfoOperation.IsSuccessful: True";
  platform::Log::Info(successful);
  platform::Log::Info(successful);
  const AppUpdateInfo info = infoOperation->Result;
  platform::Log::Info("appUpdateInfoResult.UpdateAvailability: " + platform::sdk::ToString(info.Availability));
  // The immediate flow blocks the whole screen; open it only for an update the store offers
  // that way, never to be told there is nothing to update.
  if (info.Availability != UpdateAvailability::UpdateAvailable || !info.ImmediateAllowed) co_return;
  auto request = _appUpdateManager->StartUpdate(info, AppUpdateOptions::ImmediateAppUpdateOptions(false));
  const AppUpdateRequest* pendingRequest = request.get();
  co_await platform::WaitUntil{[pendingRequest] { return pendingRequest->IsDone; }};
  platform::Log::Error(platform::sdk::ToString(request->Error));
}

}  // namespace Kordel::Script::Utility
