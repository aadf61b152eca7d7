#include "foundation/save/save_base.h"

#include "foundation/save/local_storage.h"
#include "foundation/save/save_exception.h"
#include "foundation/save/save_pipeline.h"
#include "platform/codec/codec_error.h"

namespace KV::Lumo::SaveSystem {

SaveBase::SaveBase(std::string root, SaveSettings settings) : _root(std::move(root)), _settings(std::move(settings)) {}

bool SaveBase::ExistsKey(std::string_view key) const { return platform::codec::Contains(_items, key); }

bool SaveBase::ExistsRoot(std::string_view root) { return LocalStorage::Exists(root, false); }

std::vector<std::string> SaveBase::GetAllKeys() const { return platform::codec::Keys(_items); }

void SaveBase::Load(bool rootMightNotExist, std::string_view skippedKey) {
  auto file = LocalStorage::ReadString(_root, false);
  // Too large to be a root: damaged, not a storage fault, so it is set aside like one.
  if (file.tooLarge) {
    throw SaveException(SaveErrors::DeserialisationFailed,
                        std::make_exception_ptr(platform::codec::CodecError(file.error)));
  }
  if (file.status == platform::codec::FileStatus::Unreadable) {
    throw SaveException(SaveErrors::FailedToLoadFile,
                        std::make_exception_ptr(platform::codec::CodecError(file.error)));
  }
  _stamp = file.stamp;
  if (!file.ok() || file.content.empty()) {
    if (!rootMightNotExist) throw SaveException(SaveErrors::RootDoesNotExist);
    _items = platform::codec::Json::object();
    return;
  }
  const std::string json = detail::DecodeFromFile(file.content, _settings);
  try {
    _items = skippedKey.empty() ? platform::codec::ParseJsonObject(json)
                                : platform::codec::ParseJsonObjectWithout(json, skippedKey);
  } catch (const std::exception&) {
    throw SaveException(SaveErrors::DeserialisationFailed, std::current_exception());
  }
}

}  // namespace KV::Lumo::SaveSystem
