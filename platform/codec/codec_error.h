#pragma once

#include <stdexcept>
#include <string>

namespace platform::codec {

// Raised by every decoder of this folder on input it cannot take (bad Base64, damaged gzip,
// wrong AES key, JSON that does not parse or does not map onto the requested type).
class CodecError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform::codec
