#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::codec {

// A gzip stream (RFC 1952 header and trailer) at zlib's default level.
std::string Gzip(std::string_view bytes);

// Takes one gzip stream; throws CodecError when it is damaged, truncated or no gzip at all, and
// when it would inflate to more than `maxBytes` (a few kilobytes can hold gigabytes).
std::string Gunzip(std::string_view bytes, std::size_t maxBytes = std::size_t{64} << 20);

}  // namespace platform::codec
