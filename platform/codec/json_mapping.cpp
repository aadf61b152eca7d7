#include "platform/codec/json_mapping.h"

namespace platform::codec {

void JsonMappingError::PrefixMember(std::string_view name) {
  if (path_.empty()) {
    path_ = std::string(name);
  } else if (path_.front() == '[') {
    path_ = std::string(name) + path_;
  } else {
    path_ = std::string(name) + "." + path_;
  }
  Rebuild();
}

void JsonMappingError::PrefixIndex(std::size_t index) {
  const std::string step = "[" + std::to_string(index) + "]";
  if (path_.empty() || path_.front() == '[') {
    path_ = step + path_;
  } else {
    path_ = step + "." + path_;
  }
  Rebuild();
}

namespace detail {

void ThrowWrongKind(const char* expected, const Json& got) {
  throw JsonMappingError(std::string("expected ") + expected + ", got " + KindName(got));
}

float ReadFloatComponent(const Json& object, const char* name) {
  const Json& value = object.at(name);
  if (!value.is_number()) {
    JsonMappingError error(std::string("expected number, got ") + KindName(value));
    error.PrefixMember(name);
    throw error;
  }
  return static_cast<float>(value.get<double>());
}

}  // namespace detail

void JsonValueCodec<DateTime>::Read(const Json& json, DateTime& value) {
  if (!json.is_string()) detail::ThrowWrongKind("string", json);
  const auto& text = json.get_ref<const std::string&>();
  const auto parsed = DateTime::ParseIso(text);
  if (!parsed) throw JsonMappingError("'" + text + "' is no ISO 8601 date-time");
  value = *parsed;
}

void JsonValueCodec<TimeSpan>::Read(const Json& json, TimeSpan& value) {
  if (!json.is_string()) detail::ThrowWrongKind("string", json);
  const auto& text = json.get_ref<const std::string&>();
  const auto parsed = TimeSpan::Parse(text);
  if (!parsed) throw JsonMappingError("'" + text + "' is no time span");
  value = *parsed;
}

std::vector<std::shared_ptr<const JsonConverter>> EngineValueConverters() {
  return {
      std::make_shared<ValueCodecConverter<Color>>(),   std::make_shared<ValueCodecConverter<Quaternion>>(),
      std::make_shared<ValueCodecConverter<Vector2>>(), std::make_shared<ValueCodecConverter<Vector3>>(),
      std::make_shared<ValueCodecConverter<Vector4>>(),
  };
}

}  // namespace platform::codec
