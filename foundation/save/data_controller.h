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

// A failure to read a root at all (an input-output error), as against a root that reads but is
// damaged: the file is left where it is.
bool IsReadFailure(const SaveException& error);
void LogUnreadRoot(const std::string& root, const SaveException& error);
// The first-start state could not be written: the game goes on with it in memory.
void LogUnwrittenFirstState(const std::string& root, const SaveException& error);
// The error's text with its inner error's, for logs and reports.
std::string DescribeFailure(const SaveException& error);
// What Save raises while the root on disk has never been read in this run.
[[noreturn]] void RefuseToWriteOverUnreadRoot(const std::string& root);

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

  // Rewrites the root with the record under KeyName; the root's other keys are kept. Raises
  // while the root on disk could not be read at load: this run's record started from the
  // first-start state and must not replace the player's.
  void Save() override {
    if (_rootLeftUnread) detail::RefuseToWriteOverUnreadRoot(RootName());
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
  // is there but cannot be read back is set aside and treated like a first start. Storage faults
  // never stop the load: a root that cannot be read at all is left alone (the run goes on with
  // the default state in memory and never writes over it), and a first-start state that cannot
  // be written stays in memory until a later save gets through.
  virtual void Load() {
    std::optional<T> loaded;
    const std::string root = RootName();
    _rootLeftUnread = false;
    _loadFailure.reset();
    _memory.Forget();
    LocalStorage::RemoveStaleTemporaries(root, false);
    if (SaveBase::ExistsRoot(root)) {
      try {
        auto reader = SaveReader::Create(root, _saveSettings);
        const std::string key = KeyName();
        loaded = reader.template Read<std::optional<T>>(key, SerializerSettings());
        _memory.Remember(reader, root, key);
      } catch (const SaveException& error) {
        _loadFailure = detail::DescribeFailure(error);
        if (detail::IsReadFailure(error)) {
          detail::LogUnreadRoot(root, error);
          _rootLeftUnread = true;
        } else {
          detail::SetAsideUnreadableRoot(root, error);
        }
      }
    } else {
      platform::Log::Info("Data not loaded! - " + platform::FullTypeName<T>());
    }
    if (loaded) {
      Data = std::move(*loaded);
    } else {
      Data = CreateDefaultDataState();
      if (!_rootLeftUnread) {
        try {
          Save();
        } catch (const SaveException& error) {
          detail::LogUnwrittenFirstState(root, error);
        }
      }
    }
    OnDataLoad();
  }

  virtual T CreateDefaultDataState() = 0;

  // Why the last Load started from the default state although a root was there (it could not
  // be read, or was damaged and set aside); none when it read or there was no root.
  const std::optional<std::string>& LoadFailure() const { return _loadFailure; }

  virtual void OnDataLoad() {
    if (OnLoadData.Count() > 0) OnLoadData.Invoke(Data);
  }

 protected:
  SaveSettings _saveSettings;

 private:
  detail::RootMemory _memory;
  bool _rootLeftUnread = false;
  std::optional<std::string> _loadFailure;
};

}  // namespace Controller

}  // namespace KV::Lumo::SaveSystem
