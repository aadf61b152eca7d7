#include "foundation/save/save_reader.h"

namespace KV::Lumo::SaveSystem {

SaveReader::SaveReader(std::string root, SaveSettings settings) : SaveBase(std::move(root), std::move(settings)) {}

SaveReader SaveReader::Create(std::string root) { return Create(std::move(root), SaveSettings{}); }

SaveReader SaveReader::Create(std::string root, SaveSettings settings) {
  SaveReader reader(std::move(root), std::move(settings));
  reader.Load(false);
  return reader;
}

void SaveReader::Reload() { Load(false); }

}  // namespace KV::Lumo::SaveSystem
