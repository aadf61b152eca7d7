#pragma once

#include <vector>

#include "foundation/save/i_data_controller.h"
#include "platform/engine/component.h"

namespace Kordel::Script::Data {

// Saves every registered data controller whenever the application pauses, resumes, loses or
// gains focus.
class ApplicationDataSaver : public platform::Component {
 public:
  void AddDataController(KV::Lumo::SaveSystem::IDataController* controller);
  // Each controller in registration order; one failing save is logged and the rest still save.
  void SaveData();

  void OnApplicationPause(bool) override { SaveData(); }
  void OnApplicationFocus(bool) override { SaveData(); }

 private:
  std::vector<KV::Lumo::SaveSystem::IDataController*> _dataControllers;
};

}  // namespace Kordel::Script::Data
