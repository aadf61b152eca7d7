#include "foundation/save/cryptography_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

#include "platform/codec/base64.h"
#include "platform/codec/codec_error.h"
#include "platform/testing/temp_folder.h"

namespace KV::Lumo::SaveSystem {
namespace {

namespace codec = platform::codec;

// The salt as the saves on players' phones were written with; it must never change.
constexpr const char* kSaltHex = "417363656e646f2d7361766531";

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const unsigned char c : bytes) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 15]);
  }
  return out;
}

// Standard output of a shell command, or none when it fails.
std::optional<std::string> RunCommand(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((command + " 2>/dev/null").c_str(), "r"), ::pclose);
  if (!pipe) return std::nullopt;
  std::string out;
  std::array<char, 4096> buffer;
  for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;) out.append(buffer.data(), got);
  if (::pclose(pipe.release()) != 0) return std::nullopt;
  return out;
}

std::string Strip(std::string text, std::string_view drop) {
  std::erase_if(text, [&](char c) { return drop.find(c) != std::string_view::npos; });
  return text;
}

TEST(CryptographyModel, SaltIsTheFixedThirteenBytes) {
  const std::string salt(reinterpret_cast<const char*>(CryptographyModel::AesSalt.data()), CryptographyModel::AesSalt.size());
  EXPECT_EQ(Hex(salt), kSaltHex);
  EXPECT_EQ(CryptographyModel::AesIterations, 1000);
}

TEST(CryptographyModel, AesMatchesTheOpensslToolWithTheSameKeyAndIv) {
  if (!RunCommand("openssl version")) GTEST_SKIP() << "no openssl tool";
  const std::string password = "a password from the root's settings";
  const std::string text = R"({"data_container":{"Name":"Игрок","Coins":200}})";

  // Key and IV derived by the tool, not by our code: PBKDF2-HMAC-SHA1, 1000 rounds, 48 bytes.
  const auto derived = RunCommand("openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt hexpass:" + Hex(password) +
                           " -kdfopt hexsalt:" + std::string(kSaltHex) + " -kdfopt iter:1000 PBKDF2");
  ASSERT_TRUE(derived);
  const std::string keyIv = Strip(*derived, ":\n");
  ASSERT_EQ(keyIv.size(), 96u) << *derived;
  const std::string key = keyIv.substr(0, 64);
  const std::string iv = keyIv.substr(64);

  const std::string ours = CryptographyModel::AesEncrypt(password, text);
  EXPECT_EQ(CryptographyModel::AesEncrypt(password, text), ours);  // same text every time

  platform::testing::TempFolder folder;
  platform::testing::WriteTestFile(folder / "cipher.bin", codec::Base64Decode(ours));
  const auto decrypted = RunCommand("openssl enc -d -aes-256-cbc -K " + key + " -iv " + iv + " -in '" + (folder / "cipher.bin") + "'");
  ASSERT_TRUE(decrypted);
  EXPECT_EQ(*decrypted, text);

  platform::testing::WriteTestFile(folder / "plain.txt", text);
  const auto theirs = RunCommand("openssl enc -aes-256-cbc -a -A -K " + key + " -iv " + iv + " -in '" + (folder / "plain.txt") + "'");
  ASSERT_TRUE(theirs);
  EXPECT_EQ(Strip(*theirs, "\n"), ours);
}

TEST(CryptographyModel, AesRoundTripsAnyTextAndLeavesEmptyTextAlone) {
  for (const std::string& text : std::vector<std::string>{"a", "exactly 16 bytes", "Привет, мир! ☃ 🎮 \"quoted\" \\ / \t", std::string(1000, 'x')}) {
    const std::string cipher = CryptographyModel::Encrypt(text, SecurityType::Aes, "p");
    EXPECT_NE(cipher, text);
    EXPECT_EQ(CryptographyModel::Decrypt(cipher, SecurityType::Aes, "p"), text);
  }
  EXPECT_EQ(CryptographyModel::AesEncrypt(std::nullopt, ""), "");
  EXPECT_EQ(CryptographyModel::AesDecrypt("p", ""), "");
  EXPECT_NE(CryptographyModel::AesEncrypt("p", "same"), CryptographyModel::AesEncrypt("q", "same"));
}

TEST(CryptographyModel, AesNeedsAPassword) {
  for (const std::optional<std::string>& password : {std::optional<std::string>(), std::optional<std::string>("")}) {
    EXPECT_THROW(CryptographyModel::Encrypt("text", SecurityType::Aes, password), codec::CodecError);
    EXPECT_THROW(CryptographyModel::Decrypt("AAAAAAAAAAAAAAAAAAAAAA==", SecurityType::Aes, password), codec::CodecError);
  }
}

TEST(CryptographyModel, NoneAndBase64) {
  const std::string text = "{\"a\":\"б\"}";
  EXPECT_EQ(CryptographyModel::Encrypt(text, SecurityType::None, std::nullopt), text);
  EXPECT_EQ(CryptographyModel::Encrypt(text, SecurityType::Base64, std::nullopt), codec::Base64Encode(text));
  EXPECT_EQ(CryptographyModel::Decrypt(codec::Base64Encode(text), SecurityType::Base64, std::nullopt), text);
  EXPECT_THROW(CryptographyModel::Decrypt(text, SecurityType::Base64, std::nullopt), codec::CodecError);
}

}  // namespace
}  // namespace KV::Lumo::SaveSystem
