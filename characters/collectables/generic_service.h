#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/type_name.h"
#include "platform/engine/component.h"

namespace Kordel::Script::Core::GenericServices {

// A scene object that receives the services it names, by type, from the container that
// places it.
class GenericServiceItem : public platform::Behaviour {
 public:
  // The types the item uses; the container hands over those it holds.
  virtual std::vector<std::type_index> Services() const { return {}; }

  // Adding a type twice is an error.
  void AddService(std::type_index type, void* service);
  template <typename T>
  void AddService(T* service) {
    AddService(typeid(T), static_cast<void*>(service));
  }
  // A type the item did not receive is an error (the item must list it in Services).
  template <typename T>
  T& GetService() const {
    return *static_cast<T*>(FindService(typeid(T), platform::ShortTypeName<T>()));
  }
  template <typename T>
  bool HasService() const {
    return _serviceDictionary && _serviceDictionary->count(typeid(T)) != 0;
  }

 private:
  void* FindService(std::type_index type, const std::string& name) const;
  std::unique_ptr<std::map<std::type_index, void*>> _serviceDictionary;
};

// Holds services by type and hands them to the items it places.
class GenericServiceContainer : public platform::Behaviour {
 public:
  // Adds the service, or replaces the one held under the type.
  void BindService(std::type_index type, void* service, std::string typeName);
  template <typename T>
  void BindService(T* service) {
    BindService(typeid(T), static_cast<void*>(service), platform::ShortTypeName<T>());
  }
  // Every listed type the container holds; a type it lacks is logged and skipped.
  void InstallItem(GenericServiceItem& item) const;

 private:
  struct Entry {
    void* service = nullptr;
    std::string name;
  };
  std::map<std::type_index, Entry> _services;
};

}  // namespace Kordel::Script::Core::GenericServices
