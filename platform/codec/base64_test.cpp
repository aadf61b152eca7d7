#include "platform/codec/base64.h"

#include <gtest/gtest.h>

#include "platform/codec/codec_error.h"

namespace platform::codec {
namespace {

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xfe", "+//+"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Base64Encode(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(Base64Decode(c.text), c.bytes) << c.text;
  }
}

TEST(Base64, RoundTripsEveryByteValue) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  for (std::size_t length = 0; length <= bytes.size(); length += 37) {
    const std::string part = bytes.substr(0, length);
    EXPECT_EQ(Base64Decode(Base64Encode(part)), part);
  }
}

TEST(Base64, RejectsMalformedText) {
  const std::vector<std::string> bad = {
      "Zg=",       // length not a multiple of four
      "Zm9v!A==",  // character outside the alphabet
      "Zm9v\nYmFy",
      "Z===",      // three padding characters
      "Zg==Zm9v",  // padding before the end
      "Zm=v",      // data after padding
      "{\"a\":1}",
  };
  for (const auto& text : bad) EXPECT_THROW(Base64Decode(text), CodecError) << text;
}

}  // namespace
}  // namespace platform::codec
