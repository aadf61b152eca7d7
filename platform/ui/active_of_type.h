#pragma once

#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace platform::ui {

// Every component of type T (enabled or not) on the active objects of the loaded scenes, for the
// UI's lookups of every frame. Whether a component type is a T is remembered per dynamic type:
// a failing dynamic_cast walks all bases of the type comparing names, on every component.
template <typename T>
std::vector<T*> ActiveOfType(const Engine& engine) {
  static std::unordered_map<const std::type_info*, bool> known;
  std::vector<T*> out;
  engine.FindObject([&out](const GameObject& go) {
    for (const auto& owned : go.Components()) {
      Component& component = *owned;
      const std::type_info* type = &typeid(component);
      auto it = known.find(type);
      if (it == known.end()) it = known.emplace(type, dynamic_cast<T*>(&component) != nullptr).first;
      if (it->second) out.push_back(dynamic_cast<T*>(&component));
    }
    return false;
  });
  return out;
}

}  // namespace platform::ui
