#include "foundation/scenes/asset_pack_loader.h"

#include <algorithm>

#include "platform/core/math.h"
#include "platform/engine/time.h"

namespace KV::SomeProject::Infrastructure::SceneManager {

using platform::AssetPackStatus;

AssetPackLoader AssetPackLoader::For(std::vector<std::string> packNames) {
  AssetPackLoader loader;
  loader.plan_->_packNames = std::move(packNames);
  return loader;
}

AssetPackLoader& AssetPackLoader::WhenAnyState(std::function<void(const States&)> action) {
  plan_->_allStatesCallback = std::move(action);
  return *this;
}

AssetPackLoader& AssetPackLoader::WhenStatusIs(AssetPackStatus status, std::function<void()> action) {
  plan_->_statusHandlers[status] = std::move(action);
  return *this;
}

AssetPackLoader& AssetPackLoader::ReportProgressTo(std::function<void(float)> action) {
  plan_->_progressCallback = std::move(action);
  return *this;
}

AssetPackLoader& AssetPackLoader::DownloadIfNotDelivered() {
  plan_->_shouldDownload = true;
  return *this;
}

AssetPackLoader& AssetPackLoader::Finally(std::function<void()> action) {
  plan_->_completeCallback = std::move(action);
  return *this;
}

AssetPackLoader& AssetPackLoader::Catch(std::function<void(const std::string&)> action) {
  plan_->_errorCallback = std::move(action);
  return *this;
}

AssetPackLoader& AssetPackLoader::TimeOutAfter(double seconds) {
  plan_->_downloadTimeOut = seconds;
  return *this;
}

platform::Routine AssetPackLoader::Execute() const { return Run(plan_); }

platform::Routine AssetPackLoader::Run(std::shared_ptr<const Plan> plan) {
  auto fail = [&plan](const std::string& message) {
    if (plan->_errorCallback) plan->_errorCallback(message);
  };
  platform::AsyncOp<States> request;
  try {
    request = platform::AssetPacks::GetStates(plan->_packNames);
  } catch (const std::exception& e) {
    fail(e.what());
    co_return;
  }
  co_await request;
  States states;
  if (request.Succeeded()) states = request.Result();
  std::string stepError;
  try {
    if (plan->_allStatesCallback) plan->_allStatesCallback(states);
    for (const auto& state : states) {
      auto handler = plan->_statusHandlers.find(state.status);
      if (handler != plan->_statusHandlers.end() && handler->second) handler->second();
    }
  } catch (const std::exception& e) {
    stepError = e.what();
  }
  if (!stepError.empty()) {
    fail(stepError);
    co_return;
  }

  const bool allCompleted = std::all_of(states.begin(), states.end(), [](const platform::AssetPackState& s) {
    return s.status == AssetPackStatus::Completed;
  });
  if (plan->_shouldDownload && !allCompleted) {
    platform::AsyncOp<States> download;
    try {
      download = platform::AssetPacks::Download(plan->_packNames);
    } catch (const std::exception& e) {
      fail(e.what());
      co_return;
    }
    float last = -1;
    const double deadline = platform::Time::RealtimeSinceStartup() + plan->_downloadTimeOut;
    while (!download.IsDone()) {
      if (platform::Time::RealtimeSinceStartup() >= deadline) {
        fail("asset pack download timed out after " + std::to_string(static_cast<int>(plan->_downloadTimeOut)) + " s");
        co_return;
      }
      float progress = download.Progress();
      if (!platform::Mathf::Approximately(progress, last)) {
        if (plan->_progressCallback) plan->_progressCallback(progress);
        last = progress;
      }
      co_await platform::NextFrame{};
    }
    if (!platform::Mathf::Approximately(last, 1.0f) && plan->_progressCallback) plan->_progressCallback(1.0f);
  }
  if (plan->_completeCallback) plan->_completeCallback();
}

}  // namespace KV::SomeProject::Infrastructure::SceneManager
