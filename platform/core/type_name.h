#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace platform {

// Short and namespace-qualified names of C++ types, as the game's logs, event keys and
// error texts use them. By default the qualified C++ name with "::" turned into "." is the
// full name and its last segment the short name; a type can register its own full name.
struct TypeNameInfo {
  std::string full;
  std::string shortName;
};

class TypeNames {
 public:
  static const TypeNameInfo& Of(const std::type_info& type);
  static const TypeNameInfo& Of(std::type_index type);
  template <typename T>
  static const TypeNameInfo& Of() {
    return Of(typeid(T));
  }
  // Overrides the default full name ("Kordel.Script.UI.PauseOverlay"); the short name follows.
  static void Register(const std::type_info& type, std::string fullName);
  template <typename T>
  static void Register(std::string fullName) {
    Register(typeid(T), std::move(fullName));
  }
  static std::string Demangle(const char* mangled);
};

template <typename T>
const std::string& ShortTypeName() {
  return TypeNames::Of<T>().shortName;
}
template <typename T>
const std::string& FullTypeName() {
  return TypeNames::Of<T>().full;
}

}  // namespace platform
