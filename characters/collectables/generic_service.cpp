/*
 * Passes services from a container to items as untyped pointers keyed by type. The container looks
 * up each type an item lists and adds the pointers it finds to the item's own map, from which the
 * typed getters read. Neither side owns or deletes a service, so it must outlive its users.
 */
#include "characters/collectables/generic_service.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::GenericServices {

void GenericServiceItem::AddService(std::type_index type, void* service) {
  if (!_serviceDictionary) _serviceDictionary = std::make_unique<std::map<std::type_index, void*>>();
  // emplace leaves an existing entry untouched, so the first service survives a rejected
  // duplicate.
  if (!_serviceDictionary->emplace(type, service).second)
    throw std::logic_error("GenericServiceItem: a service of type " + std::string(type.name()) + " was already added");
}

void* GenericServiceItem::FindService(std::type_index type, const std::string& name) const {
  if (_serviceDictionary)
    if (auto it = _serviceDictionary->find(type); it != _serviceDictionary->end()) return it->second;
  throw std::logic_error("GenericServiceItem: no service of type " + name + " on " + GetGameObject().Name());
}

void GenericServiceContainer::BindService(std::type_index type, void* service, std::string typeName) {
  // Items installed earlier keep the old pointer, as they hold their own copy.
  _services[type] = Entry{service, std::move(typeName)};
}

void GenericServiceContainer::InstallItem(GenericServiceItem& item) const {
  for (const auto& type : item.Services()) {
    auto it = _services.find(type);
    if (it == _services.end()) {
      platform::Log::Info("GenericServiceContainer: no service " + std::string(type.name()) + " in " +
                          GetGameObject().Name());
      continue;
    }
    // Installing the same item twice throws here on the first type it already holds.
    item.AddService(type, it->second.service);
  }
}

}  // namespace Kordel::Script::Core::GenericServices
