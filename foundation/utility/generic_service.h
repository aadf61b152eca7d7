#pragma once

// Services handed to scene items by type: a container holds them, an item lists the types it
// wants and receives them when the container installs it. The pickups below the climb layer
// derive from the item, so the pair lives here.

#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"

namespace Kordel::Script::Utility {

class GenericServiceItem : public platform::Behaviour {
 public:
  // The service types this item uses; every type read with GetService must be listed.
  virtual std::vector<std::type_index> Services() const { return {}; }

  // A type added twice is a configuration fault and throws.
  void AddService(std::type_index type, void* service);
  template <typename T>
  void AddService(T* service) {
    AddService(typeid(T), static_cast<void*>(service));
  }
  // Throws for a type the item did not receive.
  template <typename T>
  T* GetService() const {
    return static_cast<T*>(GetService(typeid(T)));
  }
  void* GetService(std::type_index type) const;
  bool HasService(std::type_index type) const { return _serviceDictionary && _serviceDictionary->count(type) != 0; }

 private:
  std::optional<std::unordered_map<std::type_index, void*>> _serviceDictionary;
};

class GenericServiceContainer : public platform::Behaviour {
 public:
  // Adds the service under the type, or replaces the one stored there.
  void BindService(std::type_index type, void* service) { _services[type] = service; }
  template <typename T>
  void BindService(T* service) {
    BindService(typeid(T), static_cast<void*>(service));
  }
  // Gives the item every service it asks for that this container holds; a missing one is
  // logged and skipped.
  void InstallItem(GenericServiceItem& item) const;

 protected:
  std::unordered_map<std::type_index, void*> _services;
};

}  // namespace Kordel::Script::Utility
