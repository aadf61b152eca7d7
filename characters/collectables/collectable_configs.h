#pragma once

#include <string>

#include "platform/content/asset.h"

namespace Kordel::Script::Core::Collectables {

// The amount a pickup gives (currency, health points) and the icon of its button.
class CollectibleItemConfig : public platform::ConfigAsset {
 public:
  int _value = 0;
  std::string _icon;
  int Value() const { return _value; }
  const std::string& Icon() const { return _icon; }
};

}  // namespace Kordel::Script::Core::Collectables

namespace Kordel::Script::Tutorial {

// One tutorial note shown by the tutorial overlay.
class TutorialTextConfig : public platform::ConfigAsset {
 public:
  std::string _header;
  std::string _tutorialText;
  std::string _tutorialImage;
  const std::string& Header() const { return _header; }
  const std::string& TutorialText() const { return _tutorialText; }
  const std::string& TutorialImage() const { return _tutorialImage; }
};

}  // namespace Kordel::Script::Tutorial
