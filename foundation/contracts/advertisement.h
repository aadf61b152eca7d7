#pragma once

#include <memory>

#include "foundation/utility/banner_disposer.h"

namespace Kordel::Script::Advertisement {

enum class AdsEnum { None = 0, Interstitial = 1, Rewarded = 2, Banner = 3 };

// What start-up and the device behaviours need of the ads manager.
class IAdvertisementManager : public Utility::IBannerDisposer {
 public:
  virtual void Initialize() = 0;
  virtual bool Initialized() const = 0;
};

// Until the ads layer lands: initialised one frame after it is asked, or never when told so
// (a mediation SDK that never answers).
class AdvertisementManagerStandIn final : public IAdvertisementManager {
 public:
  void Initialize() override;
  bool Initialized() const override;
  void DisposeBannerPresenter() override { bannerDisposed_ = true; }

  void SetNeverInitializes(bool never) { never_ = never; }
  bool BannerDisposed() const { return bannerDisposed_; }

 private:
  bool asked_ = false;
  bool never_ = false;
  bool bannerDisposed_ = false;
  unsigned long long askedFrame_ = 0;
};

}  // namespace Kordel::Script::Advertisement
