#pragma once

#include <string>
#include <vector>

#include "foundation/contracts/advertisement.h"

namespace Kordel::Script::Advertisement::testing {

// One format that records its show and hide requests ("placement manual=0|1"); a test plays the
// ad's end with Reward, Close and Fail.
class RecordingPresenter final : public IAdsPresenter {
 public:
  explicit RecordingPresenter(AdsEnum format) : format_(format) {}
  void ShowAds(const std::string& description, bool isManual) override {
    placement_ = description;
    shows.push_back(description + (isManual ? " manual=1" : " manual=0"));
  }
  void HideAds() override { ++hides; }
  bool IsAdsReady() const override { return ready; }
  void SetAdsStatus(Data::AdsStatus) override {}
  AdsEnum AdType() const override { return format_; }
  const std::optional<std::string>& Placement() const override { return placement_; }
  platform::reactive::ReactiveCommand<std::string>& OnAdsOpen() override { return open; }
  platform::reactive::ReactiveCommand<std::string>& OnAdsClosed() override { return closed; }
  platform::reactive::ReactiveCommand<>& OnAdsLoadFail() override { return loadFail; }
  platform::reactive::ReactiveCommand<>& OnAdsLoad() override { return load; }
  platform::reactive::ReactiveCommand<>& OnRewardedAdReceivedRewardCommand() override { return reward; }

  // Watched to the end: the reward, then the close.
  void Reward() {
    reward.Execute();
    closed.Execute(placement_.value_or(""));
  }
  void Close() { closed.Execute(placement_.value_or("")); }
  void Fail() { loadFail.Execute(); }

  bool ready = true;
  std::vector<std::string> shows;
  int hides = 0;
  platform::reactive::ReactiveCommand<std::string> open, closed;
  platform::reactive::ReactiveCommand<> loadFail, load, reward;

 private:
  AdsEnum format_;
  std::optional<std::string> placement_;
};

// An initialised ads manager with a rewarded, an interstitial and a banner format.
class RecordingAdsManager final : public IAdvertisementManager {
 public:
  platform::reactive::Event<>& OnSdkInitialized() override { return initialized_; }
  bool Initialized() const override { return true; }
  void Initialize() override {}
  void RestartInterstitialInterval() override { ++restartedIntervals; }
  void ShowDebugger() override {}
  std::vector<IAdsPresenter*> Presenters() const override {
    if (!withPresenters) return {};
    return {const_cast<RecordingPresenter*>(&rewarded), const_cast<RecordingPresenter*>(&interstitial),
            const_cast<RecordingPresenter*>(&banner)};
  }
  void DisposeBannerPresenter() override {}

  RecordingPresenter rewarded{AdsEnum::Rewarded}, interstitial{AdsEnum::Interstitial}, banner{AdsEnum::Banner};
  bool withPresenters = true;
  int restartedIntervals = 0;

 private:
  platform::reactive::Event<> initialized_;
};

}  // namespace Kordel::Script::Advertisement::testing
