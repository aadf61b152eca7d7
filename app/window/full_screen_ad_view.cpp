/*
 * Counts one placeholder ad down frame by frame and reports through a callback whether it ran to
 * its end; the stored callback doubles as the flag that an ad is up.
 */
#include "app/window/full_screen_ad_view.h"

#include <imgui.h>

#include <cmath>
#include <utility>

namespace ascendo::window {

void FullScreenAdView::Show(platform::sdk::MediationAdFormat format, double seconds, std::function<void(bool)> closed) {
  // One ad at a time: one still up is closed unwatched.
  if (closed_) Close(false);
  format_ = format;
  left_ = seconds;
  closed_ = std::move(closed);
}

void FullScreenAdView::Close(bool watchedToEnd) {
  // The member is emptied before the call, so the callback may itself call Show for a next ad
  // without this one being closed a second time.
  auto closed = std::exchange(closed_, {});
  if (closed) closed(watchedToEnd);
}

void FullScreenAdView::Draw(double seconds, float width, float height) {
  if (!closed_) return;
  left_ -= seconds;
  if (left_ <= 0) {
    Close(true);
    return;
  }
  ImGui::SetNextWindowPos({0, 0}, ImGuiCond_Always);
  ImGui::SetNextWindowSize({width, height}, ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.94f);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoNav;
  if (ImGui::Begin("Stand-in ad", nullptr, flags)) {
    ImGui::SetCursorPos({width * 0.5f - 120, height * 0.4f});
    ImGui::Text("%s ad (stand-in)", platform::sdk::MediationAdFormatName(format_));
    ImGui::SetCursorPos({width * 0.5f - 120, height * 0.4f + 28});
    // Rounded up: 4.2 s left reads 5, and 0 is not shown while the ad is up.
    if (format_ == platform::sdk::MediationAdFormat::Rewarded)
      ImGui::Text("Reward in %d s", static_cast<int>(std::ceil(left_)));
    else
      ImGui::Text("Closes in %d s", static_cast<int>(std::ceil(left_)));
    ImGui::SetCursorPos({width - 110, 16});
    if (ImGui::Button("Close", {90, 32})) Close(false);
  }
  // ImGui wants an End for each Begin, even one that returned false.
  ImGui::End();
}

}  // namespace ascendo::window
