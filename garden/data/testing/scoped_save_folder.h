#pragma once

#include <string>

#include "foundation/save/save_settings.h"
#include "platform/engine/application.h"
#include "platform/testing/temp_folder.h"

namespace Torvel::MiniGame::Garden::Testing {

// Points the persistent data folder (where the garden record is saved) at a scratch folder of
// its own while it lives.
class ScopedSaveFolder {
 public:
  ScopedSaveFolder() : _previous(platform::Application::PersistentDataPath()) {
    platform::Application::SetPersistentDataPath(_folder.Path());
    KV::Lumo::SaveSystem::SaveGlobalSettings::ResetStorageLocation();
  }
  ~ScopedSaveFolder() {
    platform::Application::SetPersistentDataPath(_previous);
    KV::Lumo::SaveSystem::SaveGlobalSettings::ResetStorageLocation();
  }
  ScopedSaveFolder(const ScopedSaveFolder&) = delete;
  ScopedSaveFolder& operator=(const ScopedSaveFolder&) = delete;

 private:
  platform::testing::TempFolder _folder;
  std::string _previous;
};

}  // namespace Torvel::MiniGame::Garden::Testing
