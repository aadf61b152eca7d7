#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "foundation/save/json_serialiser.h"
#include "foundation/save/save_base.h"
#include "foundation/save/save_exception.h"

namespace KV::Lumo::SaveSystem {

inline namespace Core {

// Reads keys of a root that must exist; the root is read once, at creation (and on Reload).
class SaveReader : public SaveBase {
 public:
  // Throws SaveException: "Root does not exist", "Failed to load file", "Decryption failed",
  // "Decompression failed" or "Deserialisation failed".
  static SaveReader Create(std::string root);
  static SaveReader Create(std::string root, SaveSettings settings);

  // "Key does not exists" when the key is missing, "Deserialisation failed" when it does not convert.
  template <class T>
  T Read(std::string_view key, const JsonSettings* serializerSettings = nullptr) const {
    if (!ExistsKey(key)) throw SaveException(SaveErrors::KeyDoesNotExist);
    try {
      return JsonSerialiser::DeserialiseKey<T>(key, _items, serializerSettings);
    } catch (const std::exception&) {
      throw SaveException(SaveErrors::DeserialisationFailed, std::current_exception());
    }
  }

  template <class T>
  SaveReader& Read(std::string_view key, const std::function<void(T)>& action,
                   const JsonSettings* serializerSettings = nullptr) {
    T value = Read<T>(key, serializerSettings);
    if (action) action(std::move(value));
    return *this;
  }

  // False, with `value` set to a default T, when the key is missing or does not convert.
  template <class T>
  bool TryRead(std::string_view key, T& value, const JsonSettings* serializerSettings = nullptr) const {
    try {
      value = Read<T>(key, serializerSettings);
      return true;
    } catch (const SaveException&) {
      value = T{};
      return false;
    }
  }

  void Reload();

 private:
  SaveReader(std::string root, SaveSettings settings);
};

}  // namespace Core

}  // namespace KV::Lumo::SaveSystem
