#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/save/save_settings.h"
#include "platform/codec/files.h"
#include "platform/codec/json.h"

namespace KV::Lumo::SaveSystem {

namespace detail {
class RootMemory;
}  // namespace detail

inline namespace Abstract {

// One root in memory: its JSON object, its name (the file name without extension) and its settings.
class SaveBase {
 public:
  virtual ~SaveBase() = default;

  bool ExistsKey(std::string_view key) const;
  static bool ExistsRoot(std::string_view root);
  std::vector<std::string> GetAllKeys() const;

 protected:
  SaveBase(std::string root, SaveSettings settings);
  SaveBase(const SaveBase&) = default;
  SaveBase(SaveBase&&) = default;
  SaveBase& operator=(const SaveBase&) = default;
  SaveBase& operator=(SaveBase&&) = default;

  // Reads the file and undoes its encoding. A missing or empty file gives an empty object when
  // `rootMightNotExist`, else "Root does not exist". A file that is there but cannot be read
  // raises "Failed to load file", so that a writer never mistakes it for a missing one and
  // overwrites it.
  // With `skippedKey`, that member is checked but left out of `_items`.
  void Load(bool rootMightNotExist, std::string_view skippedKey = {});

  platform::codec::Json _items = platform::codec::Json::object();
  std::string _root;
  SaveSettings _settings;
  // The file as this object last read or wrote it; no file when it found none.
  platform::codec::FileStamp _stamp;

 private:
  friend class detail::RootMemory;
};

}  // namespace Abstract

}  // namespace KV::Lumo::SaveSystem
