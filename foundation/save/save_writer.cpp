#include "foundation/save/save_writer.h"

#include "foundation/save/local_storage.h"
#include "foundation/save/save_pipeline.h"
#include "platform/codec/codec_error.h"

namespace KV::Lumo::SaveSystem {

SaveWriter::SaveWriter(std::string root, SaveSettings settings) : SaveBase(std::move(root), std::move(settings)) {}

SaveWriter SaveWriter::Create(std::string root) { return Create(std::move(root), SaveSettings{}); }

SaveWriter SaveWriter::Create(std::string root, SaveSettings settings) {
  SaveWriter writer(std::move(root), std::move(settings));
  writer.Load(true);
  return writer;
}

SaveWriter SaveWriter::CreateReplacing(std::string root, SaveSettings settings, std::string_view key) {
  SaveWriter writer(std::move(root), std::move(settings));
  writer.Load(true, key);
  return writer;
}

SaveWriter SaveWriter::CreateFrom(std::string root, SaveSettings settings, platform::codec::Json items) {
  SaveWriter writer(std::move(root), std::move(settings));
  writer._items = std::move(items);
  return writer;
}

SaveWriter& SaveWriter::Delete(std::string_view key) {
  platform::codec::Remove(_items, key);
  return *this;
}

void SaveWriter::Commit(const JsonSettings* serializerSettings) {
  std::string json;
  try {
    json = JsonSerialiser::Serialise(_items, serializerSettings);
  } catch (const std::exception&) {
    throw SaveException(SaveErrors::SerialisationFailed, std::current_exception());
  }
  const std::string text = detail::EncodeForFile(json, _settings);
  const auto written = LocalStorage::WriteString(_root, false, text);
  if (!written.ok) {
    throw SaveException(SaveErrors::FailedToWriteToFile,
                        std::make_exception_ptr(platform::codec::CodecError(written.error)));
  }
  _stamp = written.stamp;
}

bool SaveWriter::TryCommit() {
  try {
    Commit();
    return true;
  } catch (const SaveException&) {
    return false;
  }
}

}  // namespace KV::Lumo::SaveSystem
