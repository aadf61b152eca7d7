#pragma once

// Date-times as ISO 8601 text with their kind ("2024-05-01T12:00:04.5000000Z"), time spans as
// "[-][d.]hh:mm:ss[.fffffff]".

#include <string>

#include "platform/codec/codec_error.h"
#include "platform/codec/json_mapping.h"
#include "platform/engine/date_time.h"

namespace platform::codec {

template <>
struct JsonValueCodec<DateTime> {
  static Json Write(const DateTime& value) { return value.ToIsoString(); }
  static void Read(const Json& json, DateTime& value) {
    if (!json.is_string()) detail::ThrowWrongKind("date-time text", json);
    auto parsed = DateTime::ParseIso(json.get<std::string>());
    if (!parsed) throw JsonMappingError("not an ISO 8601 date-time: " + json.get<std::string>());
    value = *parsed;
  }
};

template <>
struct JsonValueCodec<TimeSpan> {
  static Json Write(const TimeSpan& value) { return value.ToString(); }
  static void Read(const Json& json, TimeSpan& value) {
    if (!json.is_string()) detail::ThrowWrongKind("time-span text", json);
    auto parsed = TimeSpan::Parse(json.get<std::string>());
    if (!parsed) throw JsonMappingError("not a time span: " + json.get<std::string>());
    value = *parsed;
  }
};

}  // namespace platform::codec
