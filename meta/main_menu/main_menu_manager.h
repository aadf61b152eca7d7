/*
 * Declares the component that starts the menu scene. Its config and character viewer are public
 * references to be filled from outside, its services are pointers listed for injection, and its
 * two window handles are private and loaded in Start.
 */
#pragma once

#include "foundation/panels/on_click_particle.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/sound/i_sound_manager.h"
#include "meta/league/league_rewards_config.h"
#include "meta/main_menu/menu_screens.h"
#include "foundation/panels/screen_slot.h"
#include "meta/skin_view/character_skin_viewers.h"
#include "meta/skins/character_skin_manager.h"
#include "platform/content/asset.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"

namespace Kordel::Script::Meta {

// Opens the main menu when the meta scene starts, with the menu music, the tap particles, the
// menu character standing still and the league window prepared first.
class MainMenuManager final : public platform::Behaviour {
 public:
  platform::AssetRef<League::Config::LeagueRewardsConfig> _leagueRewardsConfig;
  platform::Ref<MenuCharacterSkinViewer> _menuCharacterSkinViewer;

  // These pointers are not owned here and stay null until injected. Start checks the sound and
  // particle services before using them.
  Corvane::PanelManager::IPanelManager* _panelManager = nullptr;
  Core::Sounds::ISoundManager* _soundManager = nullptr;
  UI::View::Component::ParticleOnClickSpawner::OnClickParticleController* _onClickParticleController = nullptr;
  // Lists the members to be injected; a new service pointer has to be added here as well.
  static inline const platform::di::Members<&MainMenuManager::_panelManager, &MainMenuManager::_soundManager,
                                            &MainMenuManager::_onClickParticleController>
      InjectMembers{};

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Needs the handle that Start loads, so it belongs after that step.
  void OpenStartPanel();

 private:
  // Empty until Start loads them; Start tests each one before passing data to its window.
  Corvane::PanelManager::ScreenHandle<IMainMenuWindow> _mainMenuWindowController;
  Corvane::PanelManager::ScreenHandle<ILeagueRewardWindow> _leagueRewardWindowController;
};

}  // namespace Kordel::Script::Meta
