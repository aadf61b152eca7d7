#pragma once

#include <string>

#include "platform/content/type_registry.h"

namespace Kordel::Script::Meta {

// Registers an enumeration from its `EnumMembers` table, once: other folders may have registered
// it before this layer does.
template <typename E>
void RegisterNamedEnum(const char* fullName) {
  if (platform::TypeRegistry::Find<E>()) return;
  auto registrar = platform::TypeRegistry::Enum<E>(fullName);
  for (const auto& member : EnumMembers(E{})) registrar.Value(std::string(member.name), member.value);
}

}  // namespace Kordel::Script::Meta
