#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine/component.h"

namespace platform {

// dynamic_cast<T*>(c), remembered per dynamic type: a failing dynamic_cast walks the bases
// comparing type names, and the lookups of every frame ask it of every component. Within one
// dynamic type the T part lies at a fixed distance from the Component part. One thread only,
// as the engine.
template <typename T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    constexpr std::ptrdiff_t kNotT = PTRDIFF_MIN;
    static std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    const std::type_info* type = &typeid(*c);
    auto known = offsets.find(type);
    if (known == offsets.end()) {
      T* t = dynamic_cast<T*>(c);
      known = offsets.emplace(type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotT).first;
    }
    return known->second == kNotT ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + known->second);
  }
}

}  // namespace platform
