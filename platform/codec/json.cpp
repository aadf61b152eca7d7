#include "platform/codec/json.h"

#include <charconv>
#include <cmath>

#include "platform/codec/codec_error.h"

namespace platform::codec {
namespace {

std::string_view WithoutBom(std::string_view text) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  return text;
}

}  // namespace

Json ParseJson(std::string_view text, bool requireObject) {
  Json json;
  try {
    json = Json::parse(WithoutBom(text));
  } catch (const Json::parse_error& error) {
    throw CodecError(std::string("JSON: ") + error.what());
  }
  if (requireObject && !json.is_object()) {
    throw CodecError(std::string("JSON: expected an object at the top level, got ") + KindName(json));
  }
  return json;
}

std::optional<Json> TryParseJson(std::string_view text, bool requireObject, std::string* error) {
  try {
    return ParseJson(text, requireObject);
  } catch (const CodecError& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::string DumpCompact(const Json& json) { return json.dump(); }

std::string DumpIndented(const Json& json) { return json.dump(2); }

std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  if (!object.is_object()) return keys;
  keys.reserve(object.size());
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

bool Contains(const Json& object, std::string_view key) {
  return object.is_object() && object.find(key) != object.end();
}

bool Remove(Json& object, std::string_view key) {
  if (!object.is_object()) return false;
  const auto it = object.find(key);
  if (it == object.end()) return false;
  object.erase(it);
  return true;
}

void Append(Json& object, std::string_view key, Json value) {
  if (object.is_null()) object = Json::object();
  Remove(object, key);
  object.emplace(std::string(key), std::move(value));
}

double FloatToJsonNumber(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
  double shortest = 0;
  std::from_chars(buffer, written.ptr, shortest);
  return shortest;
}

const char* KindName(const Json& json) {
  switch (json.type()) {
    case Json::value_t::object: return "object";
    case Json::value_t::array: return "array";
    case Json::value_t::string: return "string";
    case Json::value_t::boolean: return "boolean";
    case Json::value_t::null: return "null";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "number";
    case Json::value_t::binary: return "binary";
    case Json::value_t::discarded: return "discarded";
  }
  return "unknown";
}

}  // namespace platform::codec
