#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/runtime_keys.h"
#include "platform/engine/routine.h"

namespace KV::SomeProject::Infrastructure::SceneManager {

// Makes sure on-demand asset packs are on the device: a fluent description, then Execute.
//   co_await AssetPackLoader::For(packs).WhenStatusIs(Failed, onFailed).DownloadIfNotDelivered()
//                .ReportProgressTo(onProgress).Finally(onDone).Catch(onError).Execute();
class AssetPackLoader {
 public:
  using States = std::vector<platform::AssetPackState>;

  static AssetPackLoader For(std::vector<std::string> packNames);

  AssetPackLoader& WhenAnyState(std::function<void(const States&)> action);
  // Once per pack in that status; a second call for the same status replaces the action.
  AssetPackLoader& WhenStatusIs(platform::AssetPackStatus status, std::function<void()> action);
  AssetPackLoader& ReportProgressTo(std::function<void(float)> action);
  AssetPackLoader& DownloadIfNotDelivered();
  // At the end of a run that raised no error.
  AssetPackLoader& Finally(std::function<void()> action);
  // Instead of the rest when a state request or the start of the download fails, or when the
  // download runs past its time-out.
  AssetPackLoader& Catch(std::function<void(const std::string&)> action);
  // How long the download may run (real time) before it counts as failed; every scene switch
  // waits for it meanwhile.
  AssetPackLoader& TimeOutAfter(double seconds);
  static constexpr double kDefaultDownloadTimeOut = 120.0;

  platform::Routine Execute() const;

 private:
  struct Plan {
    std::vector<std::string> _packNames;
    std::function<void(const States&)> _allStatesCallback;
    std::map<platform::AssetPackStatus, std::function<void()>> _statusHandlers;
    std::function<void(float)> _progressCallback;
    std::function<void()> _completeCallback;
    std::function<void(const std::string&)> _errorCallback;
    bool _shouldDownload = false;
    double _downloadTimeOut = kDefaultDownloadTimeOut;
  };
  static platform::Routine Run(std::shared_ptr<const Plan> plan);
  std::shared_ptr<Plan> plan_ = std::make_shared<Plan>();
};

}  // namespace KV::SomeProject::Infrastructure::SceneManager
