#include "platform/core/layer_mask.h"

namespace platform {
namespace {
std::array<std::string, LayerMask::kLayerCount> DefaultNames() {
  std::array<std::string, LayerMask::kLayerCount> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}
std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = DefaultNames();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t bits = 0;
  for (auto name : names) {
    int layer = NameToLayer(name);
    if (layer >= 0) bits |= 1u << layer;
  }
  return LayerMask(bits);
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) return;
  Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::SetLayerNames(const std::array<std::string, kLayerCount>& names) { Names() = names; }

void LayerMask::ResetLayerNames() { Names() = DefaultNames(); }

}  // namespace platform
