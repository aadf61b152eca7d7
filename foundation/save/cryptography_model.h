#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/save/save_settings.h"

namespace KV::Lumo::SaveSystem {

inline namespace Models {

class CryptographyModel {
 public:
  // Shared by saving and loading: changing it makes every AES root unreadable.
  static constexpr std::array<unsigned char, 13> AesSalt{0x41, 0x73, 0x63, 0x65, 0x6e, 0x64, 0x6f,
                                                         0x2d, 0x73, 0x61, 0x76, 0x65, 0x31};
  static constexpr int AesIterations = 1000;

  // Throws platform::codec::CodecError when a step fails (Aes without a password among them).
  static std::string Encrypt(std::string_view text, SecurityType type, const std::optional<std::string>& password);
  static std::string Decrypt(std::string_view text, SecurityType type, const std::optional<std::string>& password);

  // AES-256-CBC with PKCS#7; the key (32 bytes) and IV (16 bytes) are the first 48 bytes of
  // PBKDF2-HMAC-SHA1 over the password. An empty text comes back unchanged.
  static std::string AesEncrypt(const std::optional<std::string>& password, std::string_view text);
  static std::string AesDecrypt(const std::optional<std::string>& password, std::string_view text);
};

}  // namespace Models

}  // namespace KV::Lumo::SaveSystem
