#pragma once

#include <string>
#include <string_view>

namespace platform::codec {

// Standard alphabet (A-Z a-z 0-9 + /) with '=' padding, no line breaks.
std::string Base64Encode(std::string_view bytes);

// Strict: the length must be a multiple of four, padding only at the end, no other characters
// (whitespace included). Throws CodecError otherwise.
std::string Base64Decode(std::string_view text);

}  // namespace platform::codec
