#include "platform/codec/crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <limits>
#include <memory>

#include "platform/codec/codec_error.h"

namespace platform::codec {
namespace {

std::string OpenSslError(std::string_view what) {
  std::string text(what);
  if (const unsigned long code = ERR_get_error(); code != 0) {
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof(buffer));
    text += ": ";
    text += buffer;
  }
  ERR_clear_error();
  return text;
}

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

std::string RunCipher(bool encrypt, std::string_view input, std::string_view key, std::string_view iv) {
  if (key.size() != kAes256KeySize) throw CodecError("AES-256: the key must be 32 bytes");
  if (iv.size() != kAesBlockSize) throw CodecError("AES-256: the IV must be 16 bytes");
  if (input.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - kAesBlockSize) {
    throw CodecError("AES-256: input too large");
  }
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) throw CodecError(OpenSslError("AES-256: no cipher context"));
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
  const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
  // PKCS#7 padding is the EVP default for block ciphers.
  if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, keyBytes, ivBytes, encrypt ? 1 : 0) != 1) {
    throw CodecError(OpenSslError("AES-256: init failed"));
  }
  std::string out(input.size() + kAesBlockSize, '\0');
  int written = 0;
  if (EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                       reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size())) != 1) {
    throw CodecError(OpenSslError(encrypt ? "AES-256: encryption failed" : "AES-256: decryption failed"));
  }
  int last = 0;
  if (EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &last) != 1) {
    throw CodecError(OpenSslError(encrypt ? "AES-256: encryption failed" : "AES-256: bad padding or wrong key"));
  }
  out.resize(static_cast<std::size_t>(written + last));
  return out;
}

}  // namespace

std::string Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations, std::size_t length) {
  if (iterations < 1) throw CodecError("PBKDF2: at least one iteration");
  if (password.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      salt.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      length > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw CodecError("PBKDF2: input too large");
  }
  std::string out(length, '\0');
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), iterations,
                        EVP_sha1(), static_cast<int>(length), reinterpret_cast<unsigned char*>(out.data())) != 1) {
    throw CodecError(OpenSslError("PBKDF2 failed"));
  }
  return out;
}

std::string Aes256CbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
  return RunCipher(true, plain, key, iv);
}

std::string Aes256CbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
  return RunCipher(false, cipher, key, iv);
}

}  // namespace platform::codec
