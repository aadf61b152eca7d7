#include "foundation/save/json_serialiser.h"

namespace KV::Lumo::SaveSystem {

const JsonSettings& JsonSerialiser::Settings() {
  static const JsonSettings settings = [] {
    JsonSettings made;
    made.Converters = platform::codec::EngineValueConverters();
    return made;
  }();
  return settings;
}

}  // namespace KV::Lumo::SaveSystem
