#include "platform/codec/gzip.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "platform/codec/codec_error.h"
#include "platform/testing/temp_folder.h"

namespace platform::codec {
namespace {

std::string Sample() {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "{\"MapId\":\"Map_" + std::to_string(i % 30) + "\",\"Привет\":" + std::to_string(i) + "},";
  return text;
}

TEST(Gzip, RoundTripsTextAndBinary) {
  std::mt19937 random(7);
  std::string binary(100000, '\0');
  for (auto& c : binary) c = static_cast<char>(random());
  for (const std::string& input : {std::string(), std::string("a"), Sample(), binary}) {
    const std::string packed = Gzip(input);
    // gzip magic, then deflate as the method.
    ASSERT_GE(packed.size(), 18u);
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x8b);
    EXPECT_EQ(packed[2], 8);
    EXPECT_EQ(Gunzip(packed), input);
  }
  EXPECT_LT(Gzip(Sample()).size(), Sample().size() / 4);
}

// The system's gzip tool reads what we write and writes what we read.
TEST(Gzip, InteroperatesWithTheGzipTool) {
  if (std::system("gzip --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no gzip tool";
  testing::TempFolder folder;
  const std::string text = Sample();
  testing::WriteTestFile(folder / "ours.gz", Gzip(text));
  ASSERT_EQ(std::system(("gzip -dc '" + (folder / "ours.gz") + "' > '" + (folder / "ours.txt") + "'").c_str()), 0);
  EXPECT_EQ(testing::ReadTestFile(folder / "ours.txt"), text);

  testing::WriteTestFile(folder / "theirs.txt", text);
  ASSERT_EQ(std::system(("gzip -c '" + (folder / "theirs.txt") + "' > '" + (folder / "theirs.gz") + "'").c_str()), 0);
  EXPECT_EQ(Gunzip(testing::ReadTestFile(folder / "theirs.gz")), text);
}

TEST(Gzip, StopsAtTheOutputLimit) {
  // A few kilobytes that would inflate to 4 MiB.
  const std::string bomb = Gzip(std::string(std::size_t{4} << 20, '\0'));
  EXPECT_LT(bomb.size(), 8192u);
  EXPECT_EQ(Gunzip(bomb, std::size_t{4} << 20).size(), std::size_t{4} << 20);
  try {
    Gunzip(bomb, std::size_t{1} << 20);
    ADD_FAILURE() << "inflated past the limit";
  } catch (const CodecError& error) {
    EXPECT_NE(std::string(error.what()).find("more than 1048576 bytes"), std::string::npos) << error.what();
  }
}

TEST(Gzip, RejectsDamagedStreams) {
  const std::string packed = Gzip(Sample());
  std::string flipped = packed;
  flipped[packed.size() / 2] = static_cast<char>(flipped[packed.size() / 2] ^ 0x55);
  std::string badCrc = packed;
  badCrc[packed.size() - 6] = static_cast<char>(badCrc[packed.size() - 6] ^ 1);
  const std::vector<std::string> bad = {
      "", "not gzip at all", packed.substr(0, packed.size() / 2), packed.substr(0, packed.size() - 1), flipped, badCrc,
  };
  for (const auto& input : bad) EXPECT_THROW(Gunzip(input), CodecError) << input.size();
}

}  // namespace
}  // namespace platform::codec
