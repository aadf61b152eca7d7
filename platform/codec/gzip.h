#pragma once

#include <string>
#include <string_view>

namespace platform::codec {

// A gzip stream (RFC 1952 header and trailer) at zlib's default level.
std::string Gzip(std::string_view bytes);

// Takes one gzip stream; throws CodecError when it is damaged, truncated or no gzip at all.
std::string Gunzip(std::string_view bytes);

}  // namespace platform::codec
