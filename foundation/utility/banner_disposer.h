#pragma once

namespace Kordel::Script::Utility {

// What the frame-rate governor needs of the ads manager: take its banner presenter, if it has
// made one, and dispose it (which hides the banner and releases its ad controller). The ads
// layer implements it.
class IBannerDisposer {
 public:
  virtual ~IBannerDisposer() = default;
  virtual void DisposeBannerPresenter() = 0;
};

}  // namespace Kordel::Script::Utility
