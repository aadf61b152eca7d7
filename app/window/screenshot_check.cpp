// Checks a screenshot for tests: that it is not blank, that given colours show in it, and that
// probed places show their colours (lines "x y RRGGBB", pixels from the top-left; the 5 x 5
// pixels around each must all be within the tolerance per channel).
//   screenshot_check FILE [--min-colours N] [--colour RRGGBB MIN_PIXELS]... [--probes FILE TOLERANCE]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <algorithm>
#include <vector>

#include "app/window/png_file.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: screenshot_check FILE [--min-colours N] [--colour RRGGBB MIN_PIXELS]... "
                 "[--probes FILE TOLERANCE]\n");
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
    } else if (flag == "--probes" && i + 2 < argc) {
      std::ifstream probes(argv[++i]);
      int tolerance = std::atoi(argv[++i]);
      if (!probes) {
        std::fprintf(stderr, "cannot read %s\n", argv[i - 1]);
        return 1;
      }
      int x = 0, y = 0, count = 0;
      std::string hex;
      while (probes >> x >> y >> hex) {
        ++count;
        unsigned rgb = static_cast<unsigned>(std::strtoul(hex.c_str(), nullptr, 16));
        int worst = 0;
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx) {
            int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= image.width || py >= image.height) {
              worst = 256;
              continue;
            }
            std::size_t at = (static_cast<std::size_t>(py) * static_cast<std::size_t>(image.width) +
                              static_cast<std::size_t>(px)) * 4;
            unsigned got = rgbAt(at);
            for (int shift : {16, 8, 0}) {
              int a = static_cast<int>((got >> shift) & 0xFF), b = static_cast<int>((rgb >> shift) & 0xFF);
              worst = std::max(worst, std::abs(a - b));
            }
          }
        std::size_t centre = (static_cast<std::size_t>(std::max(0, y)) * static_cast<std::size_t>(image.width) +
                              static_cast<std::size_t>(std::max(0, x))) * 4;
        std::printf("probe %d,%d: wanted %06X, centre %06X, worst channel off by %d\n", x, y, rgb,
                    centre < image.pixels.size() ? rgbAt(centre) : 0u, worst);
        if (worst > tolerance) {
          std::fprintf(stderr, "probe %d,%d does not show %06X\n", x, y, rgb);
          ok = false;
        }
      }
      if (count == 0) {
        std::fprintf(stderr, "no probes in %s\n", argv[i - 1]);
        ok = false;
      }
    } else {
      std::fprintf(stderr, "unknown argument %s\n", flag.c_str());
      return 2;
    }
  }
  return ok ? 0 : 1;
}
