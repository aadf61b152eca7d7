#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/component.h"

namespace platform {

namespace detail {

// Dynamic type -> the distance from its Component part to its T part, or "not a T". Open
// addressing on the type's address: the lookups of every frame hash each component once.
class CastMemo {
 public:
  static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MAX;
  static constexpr std::ptrdiff_t kNotT = PTRDIFF_MIN;

  std::ptrdiff_t Find(const std::type_info* type) const {
    if (slots_.empty()) return kUnknown;
    for (std::size_t i = Home(type);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i].type == type) return slots_[i].offset;
      if (!slots_[i].type) return kUnknown;
    }
  }
  void Add(const std::type_info* type, std::ptrdiff_t offset) {
    if (2 * (used_ + 1) > slots_.size()) Grow();
    Place(type, offset);
    ++used_;
  }

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
  };
  std::size_t Home(const std::type_info* type) const {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void Place(const std::type_info* type, std::ptrdiff_t offset) {
    std::size_t i = Home(type);
    while (slots_[i].type) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = {type, offset};
  }
  void Grow() {
    std::vector<Slot> old(slots_.empty() ? 32 : 2 * slots_.size());
    old.swap(slots_);
    shift_ = 64;
    for (std::size_t n = slots_.size(); n > 1; n >>= 1) --shift_;
    for (const Slot& s : old)
      if (s.type) Place(s.type, s.offset);
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
  unsigned shift_ = 64;
};

}  // namespace detail

// dynamic_cast<T*>(c), remembered per dynamic type: a failing dynamic_cast walks the bases
// comparing type names, and the lookups of every frame ask it of every component. Within one
// dynamic type the T part lies at a fixed distance from the Component part. One thread only,
// as the engine.
template <typename T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    static detail::CastMemo memo;
    const std::type_info* type = &typeid(*c);
    std::ptrdiff_t offset = memo.Find(type);
    if (offset == detail::CastMemo::kUnknown) {
      T* t = dynamic_cast<T*>(c);
      offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : detail::CastMemo::kNotT;
      memo.Add(type, offset);
    }
    return offset == detail::CastMemo::kNotT ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
  }
}

}  // namespace platform
