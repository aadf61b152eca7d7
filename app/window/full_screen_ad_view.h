#pragma once

#include <functional>

#include "platform/sdk/ad_mediation.h"

namespace ascendo::window {

// The mediation stand-in's full-screen ad in the window: a placeholder over everything with a
// countdown and a close button. Watched to the end it closes by itself, with the reward.
class FullScreenAdView final : public platform::sdk::IFullScreenAdView {
 public:
  void Show(platform::sdk::MediationAdFormat format, double seconds, std::function<void(bool)> closed) override;
  bool Visible() const { return static_cast<bool>(closed_); }
  // Once a frame inside the ImGui frame; `seconds` is the frame's real time.
  void Draw(double seconds, float width, float height);

 private:
  void Close(bool watchedToEnd);

  platform::sdk::MediationAdFormat format_ = platform::sdk::MediationAdFormat::Interstitial;
  double left_ = 0;
  std::function<void(bool)> closed_;
};

}  // namespace ascendo::window
