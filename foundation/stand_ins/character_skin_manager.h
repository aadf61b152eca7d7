#pragma once

#include <string>
#include <utility>

namespace Kordel::Script::Meta {

// The skins owner; the meta layer builds the real one.
class CharacterSkinManager {
 public:
  void Initialize() { initialized_ = true; }
  bool IsInitialized() const { return initialized_; }
  // The name of the current skin, which analytics reports carry.
  const std::string& CurrentSkinName() const { return currentSkinName_; }
  void SetCurrentSkinName(std::string name) { currentSkinName_ = std::move(name); }

 private:
  bool initialized_ = false;
  std::string currentSkinName_;
};

}  // namespace Kordel::Script::Meta
