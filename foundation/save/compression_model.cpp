#include "foundation/save/compression_model.h"

#include "foundation/save/local_storage.h"
#include "platform/codec/base64.h"
#include "platform/codec/gzip.h"

namespace KV::Lumo::SaveSystem {

std::string CompressionModel::Compress(std::string_view text, CompressionType type) {
  if (type != CompressionType::Gzip) return std::string(text);
  return platform::codec::Base64Encode(platform::codec::Gzip(text));
}

std::string CompressionModel::Decompress(std::string_view text, CompressionType type) {
  if (type != CompressionType::Gzip) return std::string(text);
  // Held to the root limit: a few kilobytes of gzip can inflate to gigabytes.
  return platform::codec::Gunzip(platform::codec::Base64Decode(text), LocalStorage::MaxRootBytes);
}

}  // namespace KV::Lumo::SaveSystem
