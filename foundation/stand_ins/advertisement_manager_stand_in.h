#pragma once

#include "foundation/contracts/advertisement.h"
#include "platform/reactive/event.h"

namespace Kordel::Script::Advertisement {

// Until the ads layer lands: initialised one frame after it is asked, or never when told so
// (a mediation SDK that never answers). It has no presenters.
class AdvertisementManagerStandIn final : public IAdvertisementManager {
 public:
  void Initialize() override;
  bool Initialized() const override;
  platform::reactive::Event<>& OnSdkInitialized() override { return sdkInitialized_; }
  IAdsPresenter* GetPresenter(AdsEnum) override { return nullptr; }
  void DisposeBannerPresenter() override { bannerDisposed_ = true; }

  void SetNeverInitializes(bool never) { never_ = never; }
  bool BannerDisposed() const { return bannerDisposed_; }

 private:
  bool asked_ = false;
  bool never_ = false;
  bool bannerDisposed_ = false;
  unsigned long long askedFrame_ = 0;
  platform::reactive::Event<> sdkInitialized_;
};

}  // namespace Kordel::Script::Advertisement
