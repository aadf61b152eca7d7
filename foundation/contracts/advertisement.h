#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/account/account_data.h"
#include "foundation/utility/banner_disposer.h"
#include "platform/core/log.h"
#include "platform/core/type_name.h"
#include "platform/reactive/event.h"
#include "platform/reactive/reactive_command.h"

namespace Kordel::Script::Advertisement {

enum class AdsEnum { None = 0, Interstitial = 1, Rewarded = 2, Banner = 3 };
constexpr const char* AdsEnumName(AdsEnum format) {
  switch (format) {
    case AdsEnum::None: return "None";
    case AdsEnum::Interstitial: return "Interstitial";
    case AdsEnum::Rewarded: return "Rewarded";
    case AdsEnum::Banner: return "Banner";
  }
  return "Unknown";
}

// One ad format as every caller talks to it: show requests with a placement text, whether an ad
// can be shown now, and the ad's life as commands. OnAdsLoadFail also ends a refused or failed
// attempt, so a caller takes OnAdsClosed or OnAdsLoadFail as the end of its attempt.
class IAdsPresenter {
 public:
  virtual ~IAdsPresenter() = default;
  virtual void ShowAds(const std::string& description, bool isManual) = 0;
  virtual void HideAds() = 0;
  virtual bool IsAdsReady() const = 0;
  virtual void SetAdsStatus(Data::AdsStatus status) = 0;
  virtual AdsEnum AdType() const = 0;

  // The placement of the last show request (none before the first; the banner keeps none).
  virtual const std::optional<std::string>& Placement() const = 0;
  virtual platform::reactive::ReactiveCommand<std::string>& OnAdsOpen() = 0;
  virtual platform::reactive::ReactiveCommand<std::string>& OnAdsClosed() = 0;
  virtual platform::reactive::ReactiveCommand<>& OnAdsLoadFail() = 0;
  virtual platform::reactive::ReactiveCommand<>& OnAdsLoad() = 0;
  // The rewarded format's reward. A subscription lasts one attempt: it is dropped when the
  // attempt ends, with or without the reward, so it never fires for a later caller's ad. Read
  // it when subscribing, just before the show request.
  virtual platform::reactive::ReactiveCommand<>& OnRewardedAdReceivedRewardCommand() = 0;
};

// The ads manager: starts the mediation SDK, makes one presenter per format once the SDK is
// ready, and paces interstitials.
class IAdvertisementManager : public Utility::IBannerDisposer {
 public:
  // Raised once, after the presenters were made and before Initialized turns true.
  virtual platform::reactive::Event<>& OnSdkInitialized() = 0;
  virtual bool Initialized() const = 0;
  virtual void Initialize() = 0;
  // A full interval passes from now before the next interstitial.
  virtual void RestartInterstitialInterval() = 0;
  virtual void ShowDebugger() = 0;
  // The presenters in creation order; none before the SDK is ready.
  virtual std::vector<IAdsPresenter*> Presenters() const = 0;

  // The first presenter of that format, or null with a log line.
  IAdsPresenter* GetPresenter(AdsEnum format) const {
    for (IAdsPresenter* presenter : Presenters())
      if (presenter->AdType() == format) return presenter;
    platform::Log::Info(std::string("Manager of type ") + AdsEnumName(format) + " not Initialize!");
    return nullptr;
  }
  // The first presenter that is a T, or null with a log line.
  template <class T>
  T* GetPresenter() const {
    for (IAdsPresenter* presenter : Presenters())
      if (auto* found = dynamic_cast<T*>(presenter)) return found;
    platform::Log::Info("Manager of type " + platform::ShortTypeName<T>() + " not Initialize!");
    return nullptr;
  }
};

}  // namespace Kordel::Script::Advertisement
