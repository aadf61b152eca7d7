#include "platform/di/object_resolver.h"

#include "platform/di/marked_injection.h"

#include <map>

#include "platform/engine/game_object.h"

namespace platform::di {
namespace detail {
namespace {

struct InjectorEntry {
  std::type_index type;
  int depth;
  ComponentMatcher matches;
  ComponentInjector inject;
};

struct InjectorTable {
  std::vector<InjectorEntry> entries;                          // registration order breaks depth ties
  std::map<std::type_index, ComponentInjector> byRuntimeType;  // cache, nulls included
};

// One table per mark; the ordinary injection's mark is void.
InjectorTable& Table(std::type_index mark = typeid(void)) {
  static std::map<std::type_index, InjectorTable> tables;
  return tables[mark];
}

}  // namespace

void RegisterComponentInjector(std::type_index type, int depth, ComponentMatcher matches, ComponentInjector inject) {
  RegisterMarkedComponentInjector(typeid(void), type, depth, matches, inject);
}

ComponentInjector FindComponentInjector(Component& component) {
  return FindMarkedComponentInjector(typeid(void), component);
}

void RegisterMarkedComponentInjector(std::type_index mark, std::type_index type, int depth, ComponentMatcher matches,
                                     ComponentInjector inject) {
  auto& table = Table(mark);
  for (const auto& entry : table.entries)
    if (entry.type == type) return;
  table.entries.push_back({type, depth, matches, inject});
  table.byRuntimeType.clear();
}

ComponentInjector FindMarkedComponentInjector(std::type_index mark, Component& component) {
  auto& table = Table(mark);
  std::type_index type(typeid(component));
  auto cached = table.byRuntimeType.find(type);
  if (cached != table.byRuntimeType.end()) return cached->second;
  // A class without a table of its own uses the deepest table among its bases.
  const InjectorEntry* best = nullptr;
  for (const auto& entry : table.entries) {
    if (entry.type == type) {
      best = &entry;
      break;
    }
    if (entry.matches(component) && (!best || entry.depth > best->depth)) best = &entry;
  }
  ComponentInjector found = best ? best->inject : nullptr;
  table.byRuntimeType.emplace(type, found);
  return found;
}

}  // namespace detail

void IObjectResolver::InjectComponent(Component& component) {
  if (component.IsDestroyed()) return;
  if (auto inject = detail::FindComponentInjector(component)) inject(component, *this);
}

void IObjectResolver::InjectGameObject(GameObject& root) {
  // Collected first: an injection may add objects or components to the tree.
  std::vector<Ref<Component>> components;
  root.ForEachInHierarchy([&](GameObject& go) {
    for (const auto& c : go.Components()) components.emplace_back(c.get());
  });
  for (auto& c : components)
    if (Component* live = c.Get()) InjectComponent(*live);
}

}  // namespace platform::di
