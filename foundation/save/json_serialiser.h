#pragma once

#include <string>
#include <string_view>

#include "platform/codec/json.h"
#include "platform/codec/json_mapping.h"

namespace KV::Lumo::SaveSystem {

inline namespace Serialiser {

using platform::codec::Json;
using platform::codec::JsonSettings;

// Compact JSON of typed values: fields in declaration order, enums as numbers, nulls written.
// Passing no settings means the library's own.
class JsonSerialiser {
 public:
  // Made once: the engine value converters (colour, quaternion, 2-, 3- and 4-component vectors).
  static const JsonSettings& Settings();

  template <class T>
  static std::string Serialise(const T& value, const JsonSettings* settings = nullptr) {
    if constexpr (std::is_same_v<T, Json>) {
      return platform::codec::DumpCompact(value);
    } else {
      return platform::codec::DumpCompact(SerialiseKey(value, settings));
    }
  }

  template <class T>
  static Json SerialiseKey(const T& value, const JsonSettings* settings = nullptr) {
    return platform::codec::ToJson(value, settings ? *settings : Settings());
  }

  // The member `key` of `object` as a T; the caller has checked that it is there.
  // Throws platform::codec::CodecError when it does not convert.
  template <class T>
  static T DeserialiseKey(std::string_view key, const Json& object, const JsonSettings* settings = nullptr) {
    const auto it = object.find(key);
    if (it == object.end()) throw platform::codec::JsonMappingError("no member '" + std::string(key) + "'");
    try {
      return platform::codec::FromJson<T>(*it, settings ? *settings : Settings());
    } catch (platform::codec::JsonMappingError& error) {
      error.PrefixMember(key);
      throw;
    }
  }
};

}  // namespace Serialiser

}  // namespace KV::Lumo::SaveSystem
