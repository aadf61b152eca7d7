/*
 * Turns update states and error codes into their names, and plays the store's update service from
 * a script. Both calls hand back a shared result object at once and queue a callback that fills it
 * in after the scripted number of frames, so a caller keeps the pointer and polls IsDone. Each
 * call is also counted or stored, which lets a test see what was asked.
 */
#include "platform/sdk/app_update.h"

#include "platform/sdk/answer_later.h"

namespace platform::sdk {

std::string ToString(UpdateAvailability availability) {
  switch (availability) {
    case UpdateAvailability::Unknown: return "Unknown";
    case UpdateAvailability::UpdateNotAvailable: return "UpdateNotAvailable";
    case UpdateAvailability::UpdateAvailable: return "UpdateAvailable";
    case UpdateAvailability::DeveloperTriggeredUpdateInProgress: return "DeveloperTriggeredUpdateInProgress";
  }
  // Reached by a number outside the enumeration, which a cast can produce: 7 comes back as "7".
  return std::to_string(static_cast<int>(availability));
}

std::string ToString(AppUpdateErrorCode code) {
  switch (code) {
    case AppUpdateErrorCode::NoError: return "NoError";
    case AppUpdateErrorCode::NoErrorPartiallyAllowed: return "NoErrorPartiallyAllowed";
    case AppUpdateErrorCode::ErrorUnknown: return "ErrorUnknown";
    case AppUpdateErrorCode::ErrorApiNotAvailable: return "ErrorApiNotAvailable";
    case AppUpdateErrorCode::ErrorInvalidRequest: return "ErrorInvalidRequest";
    case AppUpdateErrorCode::ErrorUpdateUnavailable: return "ErrorUpdateUnavailable";
    case AppUpdateErrorCode::ErrorUpdateNotAllowed: return "ErrorUpdateNotAllowed";
    case AppUpdateErrorCode::ErrorDownloadNotPresent: return "ErrorDownloadNotPresent";
    case AppUpdateErrorCode::ErrorUpdateInProgress: return "ErrorUpdateInProgress";
    case AppUpdateErrorCode::ErrorInternalError: return "ErrorInternalError";
    case AppUpdateErrorCode::ErrorUserCanceled: return "ErrorUserCanceled";
    case AppUpdateErrorCode::ErrorUpdateFailed: return "ErrorUpdateFailed";
    case AppUpdateErrorCode::ErrorPlayStoreNotFound: return "ErrorPlayStoreNotFound";
    case AppUpdateErrorCode::ErrorAppNotOwned: return "ErrorAppNotOwned";
  }
  return std::to_string(static_cast<int>(code));
}

std::shared_ptr<const AppUpdateInfoOperation> AppUpdateClientStandIn::GetAppUpdateInfo() {
  ++infoRequests_;
  auto operation = std::make_shared<AppUpdateInfoOperation>();
  // The callback holds the operation and a copy of the script, not the client. The answer is fixed
  // at the time of the call, and the client may be gone when it arrives.
  AnswerLater(script_.FramesToAnswer, [operation, script = script_] {
    operation->IsSuccessful = script.InfoSucceeds;
    operation->Error = script.InfoSucceeds ? AppUpdateErrorCode::NoError : script.InfoError;
    if (script.InfoSucceeds) operation->Result = script.Info;
    // Set last, so that the error and result are already in place once IsDone reads true.
    operation->IsDone = true;
  });
  return operation;
}

std::shared_ptr<const AppUpdateRequest> AppUpdateClientStandIn::StartUpdate(const AppUpdateInfo& info,
                                                                           const AppUpdateOptions& options) {
  // Stored at the call, before the answer, so an update whose scripted result is an error is
  // listed too.
  started_.push_back({info, options});
  auto request = std::make_shared<AppUpdateRequest>();
  AnswerLater(script_.FramesToAnswer, [request, code = script_.UpdateResult] {
    request->Error = code;
    request->IsDone = true;
  });
  return request;
}

}  // namespace platform::sdk
