#include "foundation/account/application_data_saver.h"

#include "platform/core/log.h"

namespace Kordel::Script::Data {

void ApplicationDataSaver::AddDataController(KV::Lumo::SaveSystem::IDataController* controller) {
  if (controller) _dataControllers.push_back(controller);
}

void ApplicationDataSaver::SaveData() {
  for (auto* controller : _dataControllers) {
    try {
      controller->Save();
    } catch (const std::exception& e) {
      platform::Log::Exception(e, "[ApplicationDataSaver] Save failed");
    }
  }
}

}  // namespace Kordel::Script::Data
