/*
 * Fits the window and overlay containers to the banner's height. Construct supplies the ads
 * manager, and Start then waits for the end of the frame and for the SDK before Setup subscribes
 * to the banner presenter. Each reported height recomputes one stored anchor, which ShowLayout
 * applies to both containers and HideLayout overrides with full size. Construct must have run by
 * the end of that first frame, or the wait for the SDK is never set up.
 */
#pragma once

#include "foundation/contracts/advertisement.h"
#include "platform/core/math.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/reactive/event.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace Kordel::Script::Advertisement {

class BannerAdsPresenter;

// Makes the windows and overlays end where the banner begins while it shows, and fill the
// canvas again when it is hidden; draws a background behind the banner.
class BannerSizeController final : public platform::Behaviour {
 public:
  bool _showBannerOnStart = true;
  platform::Ref<platform::ui::Image> _bannerBackground;
  platform::Color _bannerBackgroundColor = platform::Color::Black();
  platform::Ref<platform::ui::Canvas> _mainCanvas;
  platform::Ref<platform::ui::RectTransform> _mainCanvasRect;
  platform::Ref<platform::ui::RectTransform> _windowContainerRect;
  platform::Ref<platform::ui::RectTransform> _overlayContainerRect;

  void Construct(IAdvertisementManager& advertisementManager) { _advertisementManager = &advertisementManager; }
  static inline const platform::di::Members<&BannerSizeController::Construct> InjectMembers{};

  void Start() override;
  void OnDestroy() override;

  void SetupBannerRect(float height);
  void ShowLayout();
  void HideLayout();
  platform::Vector2 AnchorMaxForBanner() const { return _anchorMaxForBanner; }

 private:
  platform::Routine WaitFirstFrame();
  void Setup();
  void SetAnchorMax(platform::Vector2 anchor);

  IAdvertisementManager* _advertisementManager = nullptr;
  BannerAdsPresenter* _manager = nullptr;
  // Full size until a height is measured, so an early ShowLayout changes nothing. With a container
  // 1000 high, scale 2 and a banner height of 100, y becomes (1000 - 50) / 1000 = 0.95.
  platform::Vector2 _anchorMaxForBanner{1, 1};
  platform::reactive::EventToken _sdkToken;
};

}  // namespace Kordel::Script::Advertisement
