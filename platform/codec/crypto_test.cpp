#include "platform/codec/crypto.h"

#include <gtest/gtest.h>

#include "platform/codec/codec_error.h"

namespace platform::codec {
namespace {

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const unsigned char c : bytes) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 15]);
  }
  return out;
}

std::string FromHex(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

TEST(Pbkdf2HmacSha1, MatchesPublishedVectors) {
  struct Case {
    std::string password, salt;
    int iterations;
    std::size_t length;
    std::string hex;
  };
  const std::vector<Case> cases = {
      {"password", "salt", 1, 20, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
      {"password", "salt", 2, 20, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
      {"password", "salt", 4096, 20, "4b007901b765489abead49d926f721d065a429c1"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(Pbkdf2HmacSha1(c.password, c.salt, c.iterations, c.length)), c.hex) << c.iterations;
  }
}

const std::string kKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const std::string kIv = FromHex("000102030405060708090a0b0c0d0e0f");

TEST(Aes256Cbc, MatchesThePublishedBlockAndPadsWithPkcs7) {
  // The first block of the CBC-AES256 example; a whole block of input gains one block of padding.
  const std::string cipher = Aes256CbcEncrypt(FromHex("6bc1bee22e409f96e93d7e117393172a"), kKey, kIv);
  ASSERT_EQ(cipher.size(), 32u);
  EXPECT_EQ(Hex(cipher.substr(0, 16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
  for (std::size_t length = 0; length <= 33; ++length) {
    const std::string plain(length, static_cast<char>('a' + length % 26));
    const std::string encrypted = Aes256CbcEncrypt(plain, kKey, kIv);
    EXPECT_EQ(encrypted.size(), (length / 16 + 1) * 16);
    EXPECT_EQ(Aes256CbcDecrypt(encrypted, kKey, kIv), plain);
  }
}

TEST(Aes256Cbc, RejectsWrongKeysAndDamagedText) {
  const std::string cipher = Aes256CbcEncrypt("{\"data_container\":{\"Coins\":200}}", kKey, kIv);
  std::string otherKey = kKey;
  otherKey[0] = static_cast<char>(otherKey[0] ^ 1);
  EXPECT_THROW(Aes256CbcDecrypt(cipher, otherKey, kIv), CodecError);
  EXPECT_THROW(Aes256CbcDecrypt(cipher.substr(0, cipher.size() - 1), kKey, kIv), CodecError);
  EXPECT_THROW(Aes256CbcDecrypt("", kKey, kIv), CodecError);
  EXPECT_THROW(Aes256CbcEncrypt("x", kKey.substr(0, 16), kIv), CodecError);
  EXPECT_THROW(Aes256CbcEncrypt("x", kKey, kIv.substr(0, 8)), CodecError);
}

}  // namespace
}  // namespace platform::codec
