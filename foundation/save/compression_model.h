#pragma once

#include <string>
#include <string_view>

#include "foundation/save/save_settings.h"

namespace KV::Lumo::SaveSystem {

inline namespace Models {

// Gzip output is carried as Base64 text so that every root stays a text file.
class CompressionModel {
 public:
  // Throws platform::codec::CodecError when a step fails.
  static std::string Compress(std::string_view text, CompressionType type);
  static std::string Decompress(std::string_view text, CompressionType type);
};

}  // namespace Models

}  // namespace KV::Lumo::SaveSystem
