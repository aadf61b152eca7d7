#pragma once

#include <functional>
#include <string>

#include "platform/sdk/store_purchases.h"

namespace ascendo::window {

// The store stand-in's purchase in the window: a "test store" dialog that buys or cancels.
class StorePurchaseView final : public platform::sdk::IStorePurchaseView {
 public:
  void Confirm(const std::string& productId, std::function<void(platform::sdk::PurchaseResult)> answered) override;
  bool Visible() const { return static_cast<bool>(answered_); }
  // Once a frame inside the ImGui frame.
  void Draw(float width, float height);

 private:
  void Answer(platform::sdk::PurchaseResult result);

  std::string productId_;
  std::function<void(platform::sdk::PurchaseResult)> answered_;
};

}  // namespace ascendo::window
