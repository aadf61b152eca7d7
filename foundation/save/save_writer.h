#pragma once

#include <string>
#include <string_view>

#include "foundation/save/json_serialiser.h"
#include "foundation/save/save_base.h"
#include "foundation/save/save_exception.h"

namespace KV::Lumo::SaveSystem {

inline namespace Core {

// Changes keys of a root in memory; Commit writes the whole root.
class SaveWriter : public SaveBase {
 public:
  // Starts from the file when there is one, else from an empty object. Throws SaveException
  // when the file is there but cannot be read back.
  static SaveWriter Create(std::string root);
  static SaveWriter Create(std::string root, SaveSettings settings);
  // For a caller about to Write `key`: the same as Create, with the same checks of the whole
  // file, but the key's old value is never built in memory.
  static SaveWriter CreateReplacing(std::string root, SaveSettings settings, std::string_view key);
  // Starts from keys the caller holds already instead of the file (which it knows to hold them).
  static SaveWriter CreateFrom(std::string root, SaveSettings settings, Json items);

  // The key goes last, also when it was there before. "Serialisation failed" when the value has
  // no JSON form.
  template <class T>
  SaveWriter& Write(std::string_view key, const T& value, const JsonSettings* serializerSettings = nullptr) {
    Json token;
    try {
      token = JsonSerialiser::SerialiseKey(value, serializerSettings);
    } catch (const std::exception&) {
      throw SaveException(SaveErrors::SerialisationFailed, std::current_exception());
    }
    platform::codec::Append(_items, key, std::move(token));
    return *this;
  }

  SaveWriter& Delete(std::string_view key);

  // Throws SaveException: "Serialisation failed", "Compression failed", "Encryption failed" or
  // "Failed to write to file". The file is replaced atomically, so a failure keeps the old one.
  void Commit(const JsonSettings* serializerSettings = nullptr);
  bool TryCommit();

 private:
  SaveWriter(std::string root, SaveSettings settings);
};

}  // namespace Core

}  // namespace KV::Lumo::SaveSystem
