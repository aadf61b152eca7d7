#include "foundation/save/save_settings.h"

#include "platform/engine/application.h"

namespace KV::Lumo::SaveSystem {
namespace {

std::optional<std::string>& StorageOverride() {
  static std::optional<std::string> location;
  return location;
}

}  // namespace

std::string SaveGlobalSettings::StorageLocation() {
  const auto& location = StorageOverride();
  return location ? *location : platform::Application::PersistentDataPath();
}

void SaveGlobalSettings::SetStorageLocation(std::string path) { StorageOverride() = std::move(path); }

void SaveGlobalSettings::ResetStorageLocation() { StorageOverride().reset(); }

}  // namespace KV::Lumo::SaveSystem
