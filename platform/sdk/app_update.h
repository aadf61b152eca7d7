#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform::sdk {

// The store's in-app update service, as the game sees it.

enum class UpdateAvailability { Unknown = 0, UpdateNotAvailable = 1, UpdateAvailable = 2, DeveloperTriggeredUpdateInProgress = 3 };

enum class AppUpdateErrorCode {
  NoError,
  NoErrorPartiallyAllowed,
  ErrorUnknown,
  ErrorApiNotAvailable,
  ErrorInvalidRequest,
  ErrorUpdateUnavailable,
  ErrorUpdateNotAllowed,
  ErrorDownloadNotPresent,
  ErrorUpdateInProgress,
  ErrorInternalError,
  ErrorUserCanceled,
  ErrorUpdateFailed,
  ErrorPlayStoreNotFound,
  ErrorAppNotOwned,
};

std::string ToString(UpdateAvailability availability);
std::string ToString(AppUpdateErrorCode code);

struct AppUpdateInfo {
  UpdateAvailability Availability = UpdateAvailability::Unknown;
  bool ImmediateAllowed = false;
  bool FlexibleAllowed = false;
  int AvailableVersionCode = 0;
};

enum class AppUpdateType { Immediate, Flexible };

struct AppUpdateOptions {
  AppUpdateType Type = AppUpdateType::Immediate;
  bool AllowAssetPackDeletion = false;
  static AppUpdateOptions ImmediateAppUpdateOptions(bool allowAssetPackDeletion = false) {
    return {AppUpdateType::Immediate, allowAssetPackDeletion};
  }
};

// A request the store answers some frames later; poll IsDone.
struct AppUpdateInfoOperation {
  bool IsDone = false;
  bool IsSuccessful = false;
  AppUpdateErrorCode Error = AppUpdateErrorCode::NoError;
  AppUpdateInfo Result;
};

struct AppUpdateRequest {
  bool IsDone = false;
  AppUpdateErrorCode Error = AppUpdateErrorCode::NoError;
};

class IAppUpdateClient {
 public:
  virtual ~IAppUpdateClient() = default;
  virtual std::shared_ptr<const AppUpdateInfoOperation> GetAppUpdateInfo() = 0;
  // The store's update screen for that information; done when the flow ends.
  virtual std::shared_ptr<const AppUpdateRequest> StartUpdate(const AppUpdateInfo& info,
                                                             const AppUpdateOptions& options) = 0;
};

// Scripted answers after a few frames (the engine must run). By default: nothing to update,
// which is all a desktop build can say.
class AppUpdateClientStandIn final : public IAppUpdateClient {
 public:
  struct Script {
    bool InfoSucceeds = true;
    AppUpdateErrorCode InfoError = AppUpdateErrorCode::NoError;
    AppUpdateInfo Info{UpdateAvailability::UpdateNotAvailable, false, false, 0};
    AppUpdateErrorCode UpdateResult = AppUpdateErrorCode::NoError;
    int FramesToAnswer = 2;
  };

  AppUpdateClientStandIn() = default;
  explicit AppUpdateClientStandIn(Script script) : script_(std::move(script)) {}

  std::shared_ptr<const AppUpdateInfoOperation> GetAppUpdateInfo() override;
  std::shared_ptr<const AppUpdateRequest> StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options) override;

  struct StartedUpdate {
    AppUpdateInfo Info;
    AppUpdateOptions Options;
  };
  const std::vector<StartedUpdate>& StartedUpdates() const { return started_; }
  int InfoRequests() const { return infoRequests_; }

 private:
  Script script_;
  std::vector<StartedUpdate> started_;
  int infoRequests_ = 0;
};

}  // namespace platform::sdk
