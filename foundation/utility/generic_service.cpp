#include "foundation/utility/generic_service.h"

#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/type_name.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Utility {

void GenericServiceItem::AddService(std::type_index type, void* service) {
  if (!_serviceDictionary) _serviceDictionary.emplace();
  if (!_serviceDictionary->emplace(type, service).second)
    throw std::logic_error("GenericServiceItem: service " + platform::TypeNames::Of(type).full + " added twice to " +
                           GetGameObject().Name());
}

void* GenericServiceItem::GetService(std::type_index type) const {
  if (_serviceDictionary) {
    auto it = _serviceDictionary->find(type);
    if (it != _serviceDictionary->end()) return it->second;
  }
  throw std::logic_error("GenericServiceItem: " + GetGameObject().Name() + " has no service " +
                         platform::TypeNames::Of(type).full);
}

void GenericServiceContainer::InstallItem(GenericServiceItem& item) const {
  for (std::type_index type : item.Services()) {
    auto it = _services.find(type);
    if (it == _services.end()) {
      platform::Log::Info("GenericServiceContainer: no service " + platform::TypeNames::Of(type).full + " in " +
                          GetGameObject().Name());
      continue;
    }
    item.AddService(type, it->second);
  }
}

}  // namespace Kordel::Script::Utility
