#pragma once

#include <optional>
#include <string>
#include <utility>

#include "foundation/save/i_data_controller.h"
#include "foundation/save/json_serialiser.h"
#include "foundation/save/local_storage.h"
#include "foundation/save/save_base.h"
#include "foundation/save/save_exception.h"
#include "foundation/save/save_reader.h"
#include "foundation/save/save_settings.h"
#include "foundation/save/save_writer.h"
#include "platform/core/log.h"
#include "platform/core/type_name.h"
#include "platform/reactive/event.h"

namespace KV::Lumo::SaveSystem {

namespace detail {

// Moves a root that is there but cannot be read back out of the way (same folder, the root name
// plus ".corrupt-" and the UTC time) and logs why, so that the game starts from the default
// state instead of failing on every start. Only the newest kKeptUnreadableCopies are kept.
void SetAsideUnreadableRoot(const std::string& root, const SaveException& error);
inline constexpr int kKeptUnreadableCopies = 3;

// The root as its controller last read or wrote it, less the controller's own key, so that a save
// need not read and parse its own previous file again. It is trusted only while the file is the
// one it wrote (same stamp); a root that another program has written since is read again, and
// its keys are kept as before.
class RootMemory {
 public:
  // A writer without `key`, from memory or else from the file.
  SaveWriter WriterFor(const std::string& root, const SaveSettings& settings, std::string_view key);
  // After a commit or a read: the writer's or reader's keys become the memory.
  void Remember(SaveBase& source, const std::string& root, std::string_view key);
  void Forget() { valid_ = false; }

 private:
  std::string path_;
  platform::codec::FileStamp stamp_;
  Json others_;
  bool valid_ = false;
};

}  // namespace detail

inline namespace Controller {

// Keeps one record under one key of one root. Derived classes name the root and the first-start
// state; Load once after construction, then Save whenever the record should reach the disk.
template <class T>
class DataController : public IDataController {
 public:
  static constexpr const char* DefaultKeyName = "data_container";

  T Data{};
  platform::reactive::Event<const T&> OnLoadData;

  SecurityType SecurityMode() const { return _saveSettings.SecurityType; }
  void SetSecurityMode(SecurityType mode) { _saveSettings.SecurityType = mode; }
  CompressionType CompressionMode() const { return _saveSettings.CompressionType; }
  void SetCompressionMode(CompressionType mode) { _saveSettings.CompressionType = mode; }
  const std::optional<std::string>& Password() const { return _saveSettings.Password; }
  void SetPassword(std::optional<std::string> password) { _saveSettings.Password = std::move(password); }

  virtual std::string RootName() const = 0;
  virtual std::string KeyName() const { return DefaultKeyName; }
  // None means the library's own settings.
  virtual const JsonSettings* SerializerSettings() const { return nullptr; }

  // Rewrites the root with the record under KeyName; the root's other keys are kept.
  void Save() override {
    const std::string key = KeyName();
    const std::string root = RootName();
    auto writer = _memory.WriterFor(root, _saveSettings, key);
    try {
      writer.Write(key, Data, SerializerSettings());
      writer.Commit(SerializerSettings());
    } catch (...) {
      _memory.Forget();
      throw;
    }
    _memory.Remember(writer, root, key);
  }

  // The saved record, or on a first start the default state, which is saved at once. A root that
  // is there but cannot be read back is set aside and treated like a first start.
  virtual void Load() {
    std::optional<T> loaded;
    const std::string root = RootName();
    _memory.Forget();
    LocalStorage::RemoveStaleTemporaries(root, false);
    if (SaveBase::ExistsRoot(root)) {
      try {
        auto reader = SaveReader::Create(root, _saveSettings);
        const std::string key = KeyName();
        loaded = reader.template Read<std::optional<T>>(key, SerializerSettings());
        _memory.Remember(reader, root, key);
      } catch (const SaveException& error) {
        detail::SetAsideUnreadableRoot(root, error);
      }
    } else {
      platform::Log::Info("Data not loaded! - " + platform::FullTypeName<T>());
    }
    if (loaded) {
      Data = std::move(*loaded);
    } else {
      Data = CreateDefaultDataState();
      Save();
    }
    OnDataLoad();
  }

  virtual T CreateDefaultDataState() = 0;

  virtual void OnDataLoad() {
    if (OnLoadData.Count() > 0) OnLoadData.Invoke(Data);
  }

 protected:
  SaveSettings _saveSettings;

 private:
  detail::RootMemory _memory;
};

}  // namespace Controller

}  // namespace KV::Lumo::SaveSystem
