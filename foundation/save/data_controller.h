#pragma once

#include <optional>
#include <string>
#include <utility>

#include "foundation/save/i_data_controller.h"
#include "foundation/save/json_serialiser.h"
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
// state instead of failing on every start.
void SetAsideUnreadableRoot(const std::string& root, const SaveException& error);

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
    auto writer = SaveWriter::CreateReplacing(RootName(), _saveSettings, key);
    writer.Write(key, Data, SerializerSettings());
    writer.Commit(SerializerSettings());
  }

  // The saved record, or on a first start the default state, which is saved at once. A root that
  // is there but cannot be read back is set aside and treated like a first start.
  virtual void Load() {
    std::optional<T> loaded;
    const std::string root = RootName();
    if (SaveBase::ExistsRoot(root)) {
      try {
        loaded = SaveReader::Create(root, _saveSettings).template Read<std::optional<T>>(KeyName(), SerializerSettings());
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
};

}  // namespace Controller

}  // namespace KV::Lumo::SaveSystem
