#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ascendo::window {

// An 8-bit RGBA image, rows from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4
};

// A PNG (RGBA, no filtering) in memory; empty when the image is malformed.
std::vector<std::uint8_t> EncodePng(const RgbaImage& image);
bool WritePng(const std::string& path, const RgbaImage& image);

// Reads back what EncodePng writes (8-bit RGBA, filter type 0 on every row); false otherwise.
bool ReadPng(const std::string& path, RgbaImage& out, std::string& error);

}  // namespace ascendo::window
