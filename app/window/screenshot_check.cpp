// Checks a screenshot for tests: that it is not blank, and that given colours show in it.
//   screenshot_check FILE [--min-colours N] [--colour RRGGBB MIN_PIXELS]...
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/window/png_file.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: screenshot_check FILE [--min-colours N] [--colour RRGGBB MIN_PIXELS]...\n");
    return 2;
  }
  ascendo::window::RgbaImage image;
  std::string error;
  if (!ascendo::window::ReadPng(argv[1], image, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::set<unsigned> colours;
  auto rgbAt = [&](std::size_t i) {
    return (unsigned{image.pixels[i]} << 16) | (unsigned{image.pixels[i + 1]} << 8) | image.pixels[i + 2];
  };
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) colours.insert(rgbAt(i));
  std::printf("%s: %d x %d, %zu colours\n", argv[1], image.width, image.height, colours.size());
  bool ok = colours.size() > 1;
  if (!ok) std::fprintf(stderr, "blank: a single colour\n");
  for (int i = 2; i < argc; ++i) {
    std::string flag = argv[i];
    if (flag == "--min-colours" && i + 1 < argc) {
      std::size_t wanted = std::strtoul(argv[++i], nullptr, 10);
      if (colours.size() < wanted) {
        std::fprintf(stderr, "only %zu colours, wanted %zu\n", colours.size(), wanted);
        ok = false;
      }
    } else if (flag == "--colour" && i + 2 < argc) {
      unsigned rgb = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 16));
      std::size_t wanted = std::strtoul(argv[++i], nullptr, 10);
      std::size_t count = 0;
      for (std::size_t p = 0; p < image.pixels.size(); p += 4) count += rgbAt(p) == rgb;
      std::printf("colour %06X: %zu pixels\n", rgb, count);
      if (count < wanted) {
        std::fprintf(stderr, "colour %06X shows on %zu pixels, wanted %zu\n", rgb, count, wanted);
        ok = false;
      }
    } else {
      std::fprintf(stderr, "unknown argument %s\n", flag.c_str());
      return 2;
    }
  }
  return ok ? 0 : 1;
}
