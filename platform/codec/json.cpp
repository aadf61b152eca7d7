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

// Builds the document through the library's own builder, with two additions: nesting deeper than
// kMaxJsonDepth stops the parse (the builder itself copes, but every recursive walk of the result
// would run out of stack), and one member of the top-level object may be left out: its events are
// only checked and counted.
class BoundedSax {
 public:
  using Dom = nlohmann::detail::json_sax_dom_parser<Json>;

  BoundedSax(Json& result, std::string_view skippedKey) : dom_(result, true), skippedKey_(skippedKey) {}

  bool TooDeep() const { return tooDeep_; }

  bool null() { return Skip() || dom_.null(); }
  bool boolean(bool value) { return Skip() || dom_.boolean(value); }
  bool number_integer(Json::number_integer_t value) { return Skip() || dom_.number_integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Skip() || dom_.number_unsigned(value); }
  bool number_float(Json::number_float_t value, const std::string& text) {
    return Skip() || dom_.number_float(value, text);
  }
  bool string(std::string& value) { return Skip() || dom_.string(value); }
  bool binary(Json::binary_t& value) { return Skip() || dom_.binary(value); }

  bool start_object(std::size_t size) { return Enter() && (Open() || dom_.start_object(size)); }
  bool end_object() {
    --depth_;
    return Close() || dom_.end_object();
  }
  bool start_array(std::size_t size) { return Enter() && (Open() || dom_.start_array(size)); }
  bool end_array() {
    --depth_;
    return Close() || dom_.end_array();
  }

  bool key(std::string& name) {
    if (skipLevel_ > 0) return true;
    if (depth_ == 1 && !skippedKey_.empty() && name == skippedKey_) {
      valuePending_ = true;
      return true;
    }
    return dom_.key(name);
  }

  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) {
    return dom_.parse_error(position, token, error);
  }

 private:
  // False (which ends the parse) past the depth limit.
  bool Enter() {
    if (++depth_ <= kMaxJsonDepth) return true;
    tooDeep_ = true;
    return false;
  }
  // True when a scalar belongs to the skipped member.
  bool Skip() {
    if (skipLevel_ > 0) return true;
    if (valuePending_) {
      valuePending_ = false;
      return true;
    }
    return false;
  }
  bool Open() {
    if (skipLevel_ > 0) {
      ++skipLevel_;
      return true;
    }
    if (valuePending_) {
      valuePending_ = false;
      skipLevel_ = 1;
      return true;
    }
    return false;
  }
  bool Close() {
    if (skipLevel_ == 0) return false;
    --skipLevel_;
    return true;
  }

  Dom dom_;
  std::string_view skippedKey_;
  int depth_ = 0;
  int skipLevel_ = 0;
  bool valuePending_ = false;
  bool tooDeep_ = false;
};

Json Parse(std::string_view text, bool requireObject, std::string_view skippedKey) {
  text = WithoutBom(text);
  Json json;
  BoundedSax sax(json, skippedKey);
  try {
    // Every error of the library counts as unreadable text, not only syntax errors: a number
    // beyond a double, for one, comes as an out-of-range error.
    Json::sax_parse(text.begin(), text.end(), &sax);
  } catch (const Json::exception& error) {
    throw CodecError(std::string("JSON: ") + error.what());
  }
  if (sax.TooDeep()) {
    throw CodecError("JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  }
  if (requireObject && !json.is_object()) {
    throw CodecError(std::string("JSON: expected an object at the top level, got ") + KindName(json));
  }
  return json;
}

}  // namespace

Json ParseJsonObjectWithout(std::string_view text, std::string_view skippedKey) {
  return Parse(text, true, skippedKey);
}

Json ParseJson(std::string_view text, bool requireObject) { return Parse(text, requireObject, {}); }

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
