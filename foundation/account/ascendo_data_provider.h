#pragma once

#include <string>

namespace Kordel::Script::Core::Ascendo {

// Per-run climb data shared through the container: which map is being played.
class AscendoDataProvider {
 public:
  std::string CurrentLocation;
  // The movement tutorial is still due; cleared by the player's first initialisation.
  bool NeedMoveTutorialShow = true;
  // The climb's no-ads offer was shown in this run; it shows at most once.
  bool NoAdsOfferShown = false;
};

}  // namespace Kordel::Script::Core::Ascendo
