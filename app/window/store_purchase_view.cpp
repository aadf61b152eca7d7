/*
 * Holds one pending purchase and asks about it in an ImGui dialog. Confirm stores the product and
 * the callback, Draw shows the dialog while that callback is set, and both buttons end in Answer,
 * which clears it.
 */
#include "app/window/store_purchase_view.h"

#include <imgui.h>

#include <utility>

namespace ascendo::window {

void StorePurchaseView::Confirm(const std::string& productId,
                                std::function<void(platform::sdk::PurchaseResult)> answered) {
  // One dialog at a time: one still open is cancelled.
  if (answered_) Answer(platform::sdk::PurchaseResult::Cancelled);
  productId_ = productId;
  answered_ = std::move(answered);
}

// Empties answered_ before calling out, so the callback may start a new purchase through Confirm
// without it being wiped afterwards.
void StorePurchaseView::Answer(platform::sdk::PurchaseResult result) {
  auto answered = std::exchange(answered_, {});
  if (answered) answered(result);
}

void StorePurchaseView::Draw(float width, float height) {
  if (!answered_) return;
  ImGui::SetNextWindowPos({width * 0.5f, height * 0.5f}, ImGuiCond_Always, {0.5f, 0.5f});
  ImGui::SetNextWindowSize({320, 150}, ImGuiCond_Always);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove;
  if (ImGui::Begin("Test store", nullptr, flags)) {
    ImGui::TextWrapped("Buy %s? (stand-in: nothing is charged)", productId_.c_str());
    ImGui::Spacing();
    if (ImGui::Button("Buy", {120, 32})) Answer(platform::sdk::PurchaseResult::Done);
    ImGui::SameLine();
    if (ImGui::Button("Cancel", {120, 32})) Answer(platform::sdk::PurchaseResult::Cancelled);
  }
  // ImGui needs End after every Begin, even when Begin returned false.
  ImGui::End();
}

}  // namespace ascendo::window
