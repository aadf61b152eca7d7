#include "app/window/png_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace ascendo::window {
namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

RgbaImage Gradient(int w, int h) {
  RgbaImage image{w, h, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60),
                                               static_cast<std::uint8_t>(x + y), 255});
  return image;
}

// Checked against the format itself: chunk layout, checksums, header fields and the inflated
// rows, each led by its filter byte.
TEST(PngFileTest, EncodesChunksChecksumsAndRows) {
  RgbaImage image = Gradient(3, 2);
  auto bytes = EncodePng(image);
  ASSERT_GT(bytes.size(), 8u + 3 * 12);
  const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
  std::vector<std::string> types;
  std::vector<std::uint8_t> idat;
  std::size_t at = 8;
  while (at + 12 <= bytes.size()) {
    std::uint32_t length = U32(bytes, at);
    std::string type(bytes.begin() + static_cast<long>(at) + 4, bytes.begin() + static_cast<long>(at) + 8);
    types.push_back(type);
    EXPECT_EQ(crc32(0, &bytes[at + 4], length + 4), U32(bytes, at + 8 + length)) << type;
    if (type == "IHDR") {
      EXPECT_EQ(U32(bytes, at + 8), 3u);
      EXPECT_EQ(U32(bytes, at + 12), 2u);
      EXPECT_EQ(bytes[at + 16], 8);  // bit depth
      EXPECT_EQ(bytes[at + 17], 6);  // RGBA
    }
    if (type == "IDAT") idat.insert(idat.end(), &bytes[at + 8], &bytes[at + 8] + length);
    at += 12 + length;
  }
  EXPECT_EQ(at, bytes.size());
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  std::vector<std::uint8_t> raw(2 * (1 + 3 * 4));
  uLongf size = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &size, idat.data(), idat.size()), Z_OK);
  ASSERT_EQ(size, raw.size());
  EXPECT_EQ(raw[0], 0);
  EXPECT_EQ(raw[13], 0);
  EXPECT_TRUE(std::equal(raw.begin() + 14, raw.end(), image.pixels.begin() + 12));  // second row
}

TEST(PngFileTest, RejectsMalformedImagesAndFiles) {
  EXPECT_TRUE(EncodePng({0, 4, {}}).empty());
  EXPECT_TRUE(EncodePng({2, 2, std::vector<std::uint8_t>(15)}).empty());

  auto dir = std::filesystem::temp_directory_path() / ("png_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto path = (dir / "a.png").string();
  RgbaImage image = Gradient(5, 4), back;
  std::string error;
  ASSERT_TRUE(WritePng(path, image));
  ASSERT_TRUE(ReadPng(path, back, error)) << error;
  EXPECT_EQ(back.width, 5);
  EXPECT_EQ(back.pixels, image.pixels);
  // A flipped bit in the data fails the checksum.
  auto bytes = EncodePng(image);
  bytes[bytes.size() - 20] ^= 1;
  {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  }
  EXPECT_FALSE(ReadPng(path, back, error));
  EXPECT_FALSE(ReadPng((dir / "missing.png").string(), back, error));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ascendo::window
