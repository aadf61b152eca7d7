#pragma once

// Marks an enumeration field so that authoring offers only some of its values. The content
// checks use Allows() to reject other values.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/type_name.h"

namespace Kordel::Script::Attributes {

class EnumSubsetAttribute {
 public:
  // One value as authored: an enumerator, a value of another type, or nothing.
  struct Value {
    std::optional<std::type_index> type;
    bool isEnum = false;
    std::int64_t number = 0;

    static Value Null() { return {}; }
    template <typename V>
    static Value Of(V value) {
      Value out;
      out.type = std::type_index(typeid(V));
      out.isEnum = std::is_enum_v<V>;
      if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) out.number = static_cast<std::int64_t>(value);
      return out;
    }
  };

  // Throws std::invalid_argument for an empty list, a missing value, a value that is no
  // enumerator, or values of two enumerations.
  explicit EnumSubsetAttribute(const std::vector<Value>& allowedValues);

  template <typename E, typename... More>
    requires(std::is_enum_v<E> && (std::is_enum_v<More> && ...))
  static EnumSubsetAttribute Of(E first, More... more) {
    return EnumSubsetAttribute({Value::Of(first), Value::Of(more)...});
  }

  std::type_index EnumType() const { return _enumType; }
  const std::vector<int>& AllowedValues() const { return _allowedValues; }
  template <typename E>
    requires std::is_enum_v<E>
  bool Allows(E value) const {
    return std::type_index(typeid(E)) == _enumType && Allows(static_cast<int>(value));
  }
  bool Allows(int value) const;

 private:
  std::type_index _enumType = typeid(void);
  std::vector<int> _allowedValues;
};

}  // namespace Kordel::Script::Attributes
