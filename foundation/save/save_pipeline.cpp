#include "foundation/save/save_pipeline.h"

#include "foundation/save/compression_model.h"
#include "foundation/save/cryptography_model.h"
#include "foundation/save/save_exception.h"

namespace KV::Lumo::SaveSystem::detail {
namespace {

bool SecurityIsSkipped(const SaveSettings& settings) {
  return settings.CompressionType == CompressionType::Gzip && settings.SecurityType == SecurityType::Base64;
}

}  // namespace

std::string EncodeForFile(std::string_view json, const SaveSettings& settings) {
  std::string text;
  try {
    text = CompressionModel::Compress(json, settings.CompressionType);
  } catch (const std::exception&) {
    throw SaveException(SaveErrors::CompressionFailed, std::current_exception());
  }
  if (SecurityIsSkipped(settings)) return text;
  try {
    return CryptographyModel::Encrypt(text, settings.SecurityType, settings.Password);
  } catch (const std::exception&) {
    throw SaveException(SaveErrors::EncryptionFailed, std::current_exception());
  }
}

std::string DecodeFromFile(std::string_view text, const SaveSettings& settings) {
  std::string plain(text);
  if (!SecurityIsSkipped(settings)) {
    try {
      plain = CryptographyModel::Decrypt(text, settings.SecurityType, settings.Password);
    } catch (const std::exception&) {
      throw SaveException(SaveErrors::DecryptionFailed, std::current_exception());
    }
  }
  try {
    return CompressionModel::Decompress(plain, settings.CompressionType);
  } catch (const std::exception&) {
    throw SaveException(SaveErrors::DecompressionFailed, std::current_exception());
  }
}

}  // namespace KV::Lumo::SaveSystem::detail
