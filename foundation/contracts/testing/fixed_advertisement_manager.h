#pragma once

#include <vector>

#include "foundation/contracts/advertisement.h"
#include "platform/engine/time.h"

namespace Kordel::Script::Advertisement {

// An ads manager without presenters for foundation tests: initialised one frame after it is
// asked, or never (a mediation SDK that never answers).
class FixedAdvertisementManager final : public IAdvertisementManager {
 public:
  void Initialize() override {
    asked_ = true;
    askedFrame_ = platform::Time::FrameCount();
    if (!neverInitializes) sdkInitialized_.Invoke();
  }
  bool Initialized() const override { return asked_ && !neverInitializes && platform::Time::FrameCount() > askedFrame_; }
  platform::reactive::Event<>& OnSdkInitialized() override { return sdkInitialized_; }
  void RestartInterstitialInterval() override {}
  void ShowDebugger() override {}
  std::vector<IAdsPresenter*> Presenters() const override { return {}; }
  void DisposeBannerPresenter() override { bannerDisposed = true; }

  bool neverInitializes = false;
  bool bannerDisposed = false;

 private:
  bool asked_ = false;
  unsigned long long askedFrame_ = 0;
  platform::reactive::Event<> sdkInitialized_;
};

}  // namespace Kordel::Script::Advertisement
