#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::codec {

// Every JSON document of the game: members keep their insertion order.
using Json = nlohmann::ordered_json;

// Arrays and objects nested deeper than this make the text unreadable: the game's documents are a
// few dozen levels deep at most, and deeper ones would run every recursive walk out of stack.
inline constexpr int kMaxJsonDepth = 512;

// Parses UTF-8 text (a leading byte-order mark is skipped). Throws CodecError with the parser's
// message (for any error of the JSON library, numbers out of range among them), for nesting
// deeper than kMaxJsonDepth, and when `requireObject` is set and the top level is no object.
Json ParseJson(std::string_view text, bool requireObject = false);
inline Json ParseJsonObject(std::string_view text) { return ParseJson(text, true); }

// Parses a top-level object but leaves its member `skippedKey` out: the member's value is checked
// like the rest of the text but never built, for callers that are about to replace it.
Json ParseJsonObjectWithout(std::string_view text, std::string_view skippedKey);

// Non-throwing form: none on failure, with the message in `error` when given.
std::optional<Json> TryParseJson(std::string_view text, bool requireObject = false, std::string* error = nullptr);

// No whitespace at all.
std::string DumpCompact(const Json& json);
// Two spaces per level, one member per line.
std::string DumpIndented(const Json& json);

// Names of an object's members in order; empty for anything else.
std::vector<std::string> Keys(const Json& object);
bool Contains(const Json& object, std::string_view key);
// Removes the member when present; true when it was there.
bool Remove(Json& object, std::string_view key);
// Puts the member last: a present key is removed first, so a rewrite moves it to the end.
void Append(Json& object, std::string_view key, Json value);

// A float stored as the double that prints like the float's shortest round-trip text, so that
// 0.1f is written as 0.1 and not as 0.10000000149011612.
double FloatToJsonNumber(float value);

// "object", "array", "string", "number", "boolean" or "null", for error messages.
const char* KindName(const Json& json);

}  // namespace platform::codec
