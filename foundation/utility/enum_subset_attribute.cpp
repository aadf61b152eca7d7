#include "foundation/utility/enum_subset_attribute.h"

#include <algorithm>

namespace Kordel::Script::Attributes {

namespace {
std::string NameOf(std::type_index type) { return platform::TypeNames::Of(type).full; }
}  // namespace

EnumSubsetAttribute::EnumSubsetAttribute(const std::vector<Value>& allowedValues) {
  if (allowedValues.empty()) throw std::invalid_argument("EnumSubsetAttribute requires at least one enum value.");
  std::optional<std::type_index> first;
  for (const Value& value : allowedValues) {
    if (!value.type) throw std::invalid_argument("Null is not a valid enum value for EnumSubsetAttribute.");
    if (!value.isEnum)
      throw std::invalid_argument("EnumSubsetAttribute only accepts enum values; found " + NameOf(*value.type) + ".");
    if (!first) {
      first = value.type;
    } else if (*first != *value.type) {
      throw std::invalid_argument("All values in EnumSubsetAttribute must be of the same enum type. Found both " +
                                  NameOf(*first) + " and " + NameOf(*value.type) + ".");
    }
    _allowedValues.push_back(static_cast<int>(value.number));
  }
  _enumType = *first;
}

bool EnumSubsetAttribute::Allows(int value) const {
  return std::find(_allowedValues.begin(), _allowedValues.end(), value) != _allowedValues.end();
}

}  // namespace Kordel::Script::Attributes
