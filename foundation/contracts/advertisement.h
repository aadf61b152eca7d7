#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/utility/banner_disposer.h"
#include "platform/reactive/event.h"
#include "platform/reactive/reactive_command.h"

namespace Kordel::Script::Advertisement {

enum class AdsEnum { None = 0, Interstitial = 1, Rewarded = 2, Banner = 3 };

// One ad format's presenter as the analytics hub reads it: the placement of the ad being shown
// (none for the banner) and the open and close commands, each with that placement.
class IAdsPresenter {
 public:
  virtual ~IAdsPresenter() = default;
  virtual const std::optional<std::string>& Placement() const = 0;
  virtual platform::reactive::ReactiveCommand<std::string>& OnAdsOpen() = 0;
  virtual platform::reactive::ReactiveCommand<std::string>& OnAdsClosed() = 0;
};

// What start-up, the device behaviours and the analytics hub need of the ads manager.
class IAdvertisementManager : public Utility::IBannerDisposer {
 public:
  virtual void Initialize() = 0;
  virtual bool Initialized() const = 0;
  // Raised once the mediation SDK has initialised and the presenters exist.
  virtual platform::reactive::Event<>& OnSdkInitialized() = 0;
  // The presenter of a format, or null when the manager has none.
  virtual IAdsPresenter* GetPresenter(AdsEnum format) = 0;
};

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
