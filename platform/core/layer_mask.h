#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// A set of layers 0..31 as bits: content fields (written as a number) and physics queries use
// this one type. Layer names come from data through SetLayerName(s).
struct LayerMask {
  static constexpr int kLayerCount = 32;
  std::uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(std::uint32_t bits) : value(bits) {}
  constexpr operator std::uint32_t() const { return value; }
  static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask Of(int layer) { return LayerMask(layer >= 0 && layer < kLayerCount ? 1u << layer : 0u); }
  static constexpr LayerMask Of(std::initializer_list<int> layers) {
    LayerMask mask;
    for (int layer : layers) mask.value |= Of(layer).value;
    return mask;
  }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (value >> layer) & 1u; }
  constexpr bool operator==(const LayerMask&) const = default;

  // -1 for an unknown or empty name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer.
  static std::string LayerToName(int layer);
  // Unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  static void SetLayerName(int layer, std::string name);
  static void SetLayerNames(const std::array<std::string, kLayerCount>& names);
  // The built-in names: "Default", "TransparentFX", "Ignore Raycast", "Water", "UI" at 0, 1, 2, 4, 5.
  static void ResetLayerNames();
};

inline constexpr int kIgnoreRaycastLayer = 2;
// Every layer but "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers = LayerMask(~(1u << kIgnoreRaycastLayer));

}  // namespace platform
