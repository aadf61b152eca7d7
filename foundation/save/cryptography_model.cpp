#include "foundation/save/cryptography_model.h"

#include "platform/codec/base64.h"
#include "platform/codec/codec_error.h"
#include "platform/codec/crypto.h"

namespace KV::Lumo::SaveSystem {
namespace {

namespace codec = platform::codec;

struct KeyAndIv {
  std::string key;
  std::string iv;
};

KeyAndIv Derive(const std::optional<std::string>& password) {
  // An empty password would make the "secret" public knowledge, so it counts as none.
  if (!password || password->empty()) throw codec::CodecError("AES needs a password in the root's settings");
  // One password always derives the same key and IV, so the last derivation is kept: a root
  // is read and written with the same password over and over. Main thread only, like saving.
  static std::string lastPassword;
  static KeyAndIv last;
  if (!last.key.empty() && lastPassword == *password) return last;
  const std::string_view salt(reinterpret_cast<const char*>(CryptographyModel::AesSalt.data()),
                              CryptographyModel::AesSalt.size());
  const std::string bytes = codec::Pbkdf2HmacSha1(*password, salt, CryptographyModel::AesIterations,
                                                  codec::kAes256KeySize + codec::kAesBlockSize);
  last = {bytes.substr(0, codec::kAes256KeySize), bytes.substr(codec::kAes256KeySize)};
  lastPassword = *password;
  return last;
}

}  // namespace

std::string CryptographyModel::Encrypt(std::string_view text, SecurityType type,
                                       const std::optional<std::string>& password) {
  switch (type) {
    case SecurityType::Base64: return codec::Base64Encode(text);
    case SecurityType::Aes: return AesEncrypt(password, text);
    case SecurityType::None: break;
  }
  return std::string(text);
}

std::string CryptographyModel::Decrypt(std::string_view text, SecurityType type,
                                       const std::optional<std::string>& password) {
  switch (type) {
    case SecurityType::Base64: return codec::Base64Decode(text);
    case SecurityType::Aes: return AesDecrypt(password, text);
    case SecurityType::None: break;
  }
  return std::string(text);
}

std::string CryptographyModel::AesEncrypt(const std::optional<std::string>& password, std::string_view text) {
  if (text.empty()) return {};
  const KeyAndIv derived = Derive(password);
  return codec::Base64Encode(codec::Aes256CbcEncrypt(text, derived.key, derived.iv));
}

std::string CryptographyModel::AesDecrypt(const std::optional<std::string>& password, std::string_view text) {
  if (text.empty()) return {};
  const KeyAndIv derived = Derive(password);
  return codec::Aes256CbcDecrypt(codec::Base64Decode(text), derived.key, derived.iv);
}

}  // namespace KV::Lumo::SaveSystem
