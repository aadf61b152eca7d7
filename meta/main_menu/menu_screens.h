#pragma once

namespace Kordel::Script::Meta {

class MenuCharacterSkinViewer;
namespace League::Config {
class LeagueRewardsConfig;
}

// The main menu window's controller as the meta scene's start prepares it.
class IMainMenuWindow {
 public:
  virtual ~IMainMenuWindow() = default;
  // Null when the scene has no viewer.
  virtual void SetMenuCharacterSkinViewer(MenuCharacterSkinViewer* viewer) = 0;
  virtual void SetLeagueRewardConfig(const League::Config::LeagueRewardsConfig* config) = 0;
};

// The league reward window's controller, prepared before the main menu opens.
class ILeagueRewardWindow {
 public:
  virtual ~ILeagueRewardWindow() = default;
  virtual void SetLeagueRewardsConfig(const League::Config::LeagueRewardsConfig* config) = 0;
  virtual void GenerateRewardItems() = 0;
};

}  // namespace Kordel::Script::Meta
