#include "services/advertisement/banner_size_controller.h"

#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "services/advertisement/advertisement_presenters.h"
#include "services/advertisement/when_ads_ready.h"

namespace Kordel::Script::Advertisement {

void BannerSizeController::Start() { StartRoutine(WaitFirstFrame()); }

platform::Routine BannerSizeController::WaitFirstFrame() {
  co_await platform::EndOfFrame{};
  // Started before the SDK was ready (the usual case at start-up), it waits for it.
  if (_advertisementManager) _sdkToken = WhenAdsReady(*_advertisementManager, [this] {
    _sdkToken = {};
    Setup();
  });
}

void BannerSizeController::OnDestroy() {
  if (_sdkToken && _advertisementManager) _advertisementManager->OnSdkInitialized().Remove(_sdkToken);
  _sdkToken = {};
}

void BannerSizeController::Setup() {
  _manager = _advertisementManager->GetPresenter<BannerAdsPresenter>();
  if (!_manager) return;
  LifetimeDisposables().Add(_manager->OnAdsOpen().Subscribe([this](const std::string&) { ShowLayout(); }));
  LifetimeDisposables().Add(_manager->OnAdsClosed().Subscribe([this](const std::string&) { HideLayout(); }));
  LifetimeDisposables().Add(_manager->BannerHeight.Subscribe([this](float height) { SetupBannerRect(height); }));
  if (_showBannerOnStart) _manager->ShowAds("", false);
}

void BannerSizeController::SetupBannerRect(float height) {
  platform::Log::Info(platform::Format("SetupBannerRect {0}", height));
  // Measured filling the canvas, so that a second height is not taken from the first's layout.
  HideLayout();
  const float a = _windowContainerRect ? _windowContainerRect->Height() : 0;
  const float s = _mainCanvas ? _mainCanvas->ScaleFactor() : 1;
  // A container not laid out yet, or a canvas without scale, leaves the layout as it is.
  if (a <= 0 || s <= 0) {
    platform::Log::Warning("[BannerSizeController] The containers have no height yet; the banner layout waits");
    return;
  }
  _anchorMaxForBanner = platform::Vector2(1, (a - height / s) / a);
  ShowLayout();
  if (auto* background = _bannerBackground.Get()) {
    const float width = _mainCanvasRect ? _mainCanvasRect->Width() : background->Rect().Width();
    background->Rect().SetSizeDelta(platform::Vector2(width, height));
    background->SetColor(_bannerBackgroundColor);
  }
}

void BannerSizeController::SetAnchorMax(platform::Vector2 anchor) {
  if (auto* window = _windowContainerRect.Get()) window->SetAnchorMax(anchor);
  if (auto* overlay = _overlayContainerRect.Get()) overlay->SetAnchorMax(anchor);
}

void BannerSizeController::ShowLayout() { SetAnchorMax(_anchorMaxForBanner); }
void BannerSizeController::HideLayout() { SetAnchorMax(platform::Vector2(1, 1)); }

}  // namespace Kordel::Script::Advertisement
