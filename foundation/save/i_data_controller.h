#pragma once

namespace KV::Lumo::SaveSystem {

inline namespace Controller {

// What the application's data saver saves.
class IDataController {
 public:
  virtual ~IDataController() = default;
  virtual void Save() = 0;
};

}  // namespace Controller

}  // namespace KV::Lumo::SaveSystem
