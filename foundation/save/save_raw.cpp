#include "foundation/save/save_raw.h"

#include "foundation/save/local_storage.h"
#include "foundation/save/save_exception.h"
#include "foundation/save/save_pipeline.h"
#include "platform/codec/codec_error.h"

namespace KV::Lumo::SaveSystem {
namespace {

[[noreturn]] void ThrowWithReason(const char* text, const std::string& reason) {
  throw SaveException(text, std::make_exception_ptr(platform::codec::CodecError(reason)));
}

}  // namespace

void SaveRaw::SaveString(std::string_view filename, std::string_view content) {
  SaveString(filename, content, SaveSettings{});
}

void SaveRaw::SaveString(std::string_view filename, std::string_view content, const SaveSettings& settings) {
  const std::string text = detail::EncodeForFile(content, settings);
  const auto written = LocalStorage::WriteString(filename, true, text);
  if (!written.ok) ThrowWithReason(SaveErrors::FailedToWriteToFile, written.error);
}

void SaveRaw::SaveBytes(std::string_view filename, const std::vector<std::uint8_t>& bytes) {
  const auto written = LocalStorage::WriteString(
      filename, true, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!written.ok) ThrowWithReason(SaveErrors::FailedToWriteToFile, written.error);
}

std::string SaveRaw::LoadString(std::string_view filename) { return LoadString(filename, SaveSettings{}); }

std::string SaveRaw::LoadString(std::string_view filename, const SaveSettings& settings) {
  const auto file = LocalStorage::ReadString(filename, true);
  if (!file.ok()) ThrowWithReason(SaveErrors::FailedToLoadFile, file.error);
  return detail::DecodeFromFile(file.content, settings);
}

std::vector<std::uint8_t> SaveRaw::LoadBytes(std::string_view filename) {
  auto bytes = LocalStorage::LoadBytes(filename, true);
  if (!bytes) throw SaveException(SaveErrors::FailedToLoadFile);
  return std::move(*bytes);
}

void SaveRaw::Delete(std::string_view filename) { LocalStorage::Delete(filename, true); }

bool SaveRaw::Exists(std::string_view filename) { return LocalStorage::Exists(filename, true); }

std::vector<std::string> SaveRaw::GetAllFiles() { return LocalStorage::Files(false); }

}  // namespace KV::Lumo::SaveSystem
