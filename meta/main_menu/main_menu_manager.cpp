/*
 * Prepares the menu scene and shows the main menu as its last step. Awake only tells analytics
 * which scene this is; Start sets music, tap particles and the character, then loads both windows,
 * gives them their data and calls OpenStartPanel. Music, particles, character and analytics are
 * each skipped when absent.
 */
#include "meta/main_menu/main_menu_manager.h"

#include "platform/core/log.h"
#include "platform/engine/routine.h"
#include "services/analytics/analytics_manager.h"

namespace Kordel::Script::Meta {

void MainMenuManager::Awake() {
  if (auto* analytics = Analytics::AnalyticsManager::Instance()) analytics->SetMetaScene();
}

void MainMenuManager::Start() {
  if (auto* analytics = Analytics::AnalyticsManager::Instance()) analytics->GameType = "Menu";
  if (_soundManager) {
    _soundManager->SetSound(Core::Sounds::SoundType::MainMenu);
    _soundManager->SetLoopSound(true);
  }
  if (_onClickParticleController) _onClickParticleController->SetIsSpawnParticle(true);
  // The viewer may be missing, and so may its dance part, hence the two checks.
  if (_menuCharacterSkinViewer)
    if (auto* dance = _menuCharacterSkinViewer->Dance()) dance->StopAnimation();

  _mainMenuWindowController = Corvane::PanelManager::ScreenSlot<IMainMenuWindow>::Load(
      _panelManager, "[MainMenuManager]", "main menu window");
  platform::Log::Info("_menuCharacterSkinViewer: " +
                      (_menuCharacterSkinViewer ? _menuCharacterSkinViewer->ToString() : std::string()));
  // The viewer is handed over before the window opens, so the window already has its character
  // when shown.
  if (_mainMenuWindowController) _mainMenuWindowController->SetMenuCharacterSkinViewer(_menuCharacterSkinViewer.Get());

  _leagueRewardWindowController =
      Corvane::PanelManager::ScreenSlot<ILeagueRewardWindow>::Load(_panelManager, "[MainMenuManager]",
                                                                   "league reward window");
  if (_leagueRewardWindowController) {
    // The table has to be set before the reward items are generated from it.
    _leagueRewardWindowController->SetLeagueRewardsConfig(_leagueRewardsConfig.Get());
    _leagueRewardWindowController->GenerateRewardItems();
  }
  if (_mainMenuWindowController) _mainMenuWindowController->SetLeagueRewardConfig(_leagueRewardsConfig.Get());
  // Stays last: by now both windows have their data.
  OpenStartPanel();
}

void MainMenuManager::OpenStartPanel() { _mainMenuWindowController.Open(); }

void MainMenuManager::OnDestroy() { platform::StopAllRoutines(*this); }

}  // namespace Kordel::Script::Meta
