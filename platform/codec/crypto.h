#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::codec {

// PBKDF2 with HMAC-SHA1 (RFC 8018); returns `length` derived bytes.
std::string Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations, std::size_t length);

inline constexpr std::size_t kAes256KeySize = 32;
inline constexpr std::size_t kAesBlockSize = 16;

// AES-256 in CBC mode with PKCS#7 padding. The key must be 32 bytes and the IV 16 bytes.
// Decryption throws CodecError on a wrong key, a damaged text or bad padding.
std::string Aes256CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::string Aes256CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

}  // namespace platform::codec
