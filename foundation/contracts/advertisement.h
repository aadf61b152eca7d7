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

}  // namespace Kordel::Script::Advertisement
