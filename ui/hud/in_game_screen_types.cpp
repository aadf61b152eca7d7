#include "ui/hud/in_game_screen_types.h"

#include "foundation/panels/screen_slot.h"
#include "platform/content/type_registry.h"
#include "ui/hud/game_window_ascendo.h"
#include "ui/hud/input_tutorial.h"
#include "ui/hud/pause_overlay.h"
#include "ui/hud/sandbox_ui.h"
#include "ui/results/complete_session_window.h"
#include "ui/results/stage_and_quest_overlays.h"
#include "ui/items/reward_item.h"
#include "ui/views/currency_view.h"
#include "ui/views/map_views.h"
#include "ui/views/result_views.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::UI {

namespace {

using Corvane::PanelManager::PanelTypeOf;
using Corvane::PanelManager::RegisterPanel;
using Corvane::PanelManager::ScreenSlot;
using platform::TypeRegistry;
using View::Base::ReactivePanelBase;
namespace Screens = Core::Ascendo::Screens;

// The controller is known by its declaration and fills the slot of each interface it implements.
template <typename Controller, typename... Interfaces>
void Screen() {
  RegisterPanel<Controller>();
  (ScreenSlot<Interfaces>::SetPanelType(PanelTypeOf<Controller>()), ...);
}

void RegisterHud() {
  using View::Window::GameWindowAscendo;
  TypeRegistry::Component<GameWindowAscendo>("_Kordel.Script.UI.View.Window.GameWindowAscendo")
      .Base<ReactivePanelBase>()
      .Field("_timerText", &GameWindowAscendo::_timerText)
      .Field("_pauseButton", &GameWindowAscendo::_pauseButton)
      .Field("_noadsButton", &GameWindowAscendo::_noadsButton)
      .Field("_teleportOnBackButton", &GameWindowAscendo::_teleportOnBackButton)
      .Field("_skinButton", &GameWindowAscendo::_skinButton)
      .Field("_leagueButton", &GameWindowAscendo::_leagueButton)
      .Field("_emotionButton", &GameWindowAscendo::_emotionButton)
      .Field("_currentCheckPointText", &GameWindowAscendo::_currentCheckPointText)
      .Field("_maxCheckPointCountText", &GameWindowAscendo::_maxCheckPointCountText)
      .Field("_currentChestText", &GameWindowAscendo::_currentChestText)
      .Field("_maxChestCountText", &GameWindowAscendo::_maxChestCountText)
      .Field("_skipButton", &GameWindowAscendo::_skipButton)
      .Field("_skipCostText", &GameWindowAscendo::_skipCostText)
      .Field("_currencyViews", &GameWindowAscendo::_currencyViews)
      .Field("_openOfferDescription", &GameWindowAscendo::_openOfferDescription)
      .Field("_offerSku", &GameWindowAscendo::_offerSku)
      .Field("_joystickMovement", &GameWindowAscendo::_joystickMovement);
  Screen<Controller::GameWindowAscendoController, Screens::IGameWindowAscendo,
         Services::GamePlayMonitoring::ICoinCounterSource, UI::IJoystickHud>();

  using View::Overlay::PauseOverlay;
  TypeRegistry::Component<PauseOverlay>("_Kordel.Script.UI.View.Overlay.PauseOverlay")
      .Base<ReactivePanelBase>()
      .Field("_openMenu", &PauseOverlay::_openMenu)
      .Field("_closePauseOverlay", &PauseOverlay::_closePauseOverlay)
      .Field("_toggleSound", &PauseOverlay::_toggleSound);
  Screen<Controller::PauseOverlayController, Screens::IPauseOverlay>();

  using View::Window::SandboxUI;
  TypeRegistry::Component<SandboxUI>("_Kordel.Script.UI.View.Window.SandboxUI")
      .Base<ReactivePanelBase>()
      .Field("_skinButton", &SandboxUI::_skinButton)
      .Field("_emotionButton", &SandboxUI::_emotionButton)
      .Field("_joystickMovement", &SandboxUI::_joystickMovement);
  Screen<Controller::SandboxUIController>();

  using Tutorial::InputTutorial;
  TypeRegistry::Component<InputTutorial>("_Kordel.Script.Tutorial.InputTutorial")
      .Base<platform::Behaviour>()
      .Field("_moveTutorialPanel", &InputTutorial::_moveTutorialPanel);
}

void RegisterResults() {
  using View::Window::CompleteAscendoSessionRewardWindow;
  TypeRegistry::Component<CompleteAscendoSessionRewardWindow>(
      "_Kordel.Script.UI.View.Window.CompleteAscendoSessionRewardWindow")
      .Base<ReactivePanelBase>()
      .Field("mapView", &CompleteAscendoSessionRewardWindow::mapView)
      .Field("resultOnCompleteSessionViewer", &CompleteAscendoSessionRewardWindow::resultOnCompleteSessionViewer)
      .Field("mainMenuButton", &CompleteAscendoSessionRewardWindow::mainMenuButton)
      .Field("coinIconTransform", &CompleteAscendoSessionRewardWindow::coinIconTransform)
      .Field("_coinText", &CompleteAscendoSessionRewardWindow::_coinText)
      .Field("_continueText", &CompleteAscendoSessionRewardWindow::_continueText);
  Screen<Controller::CompleteAscendoSessionRewardWindowController, Screens::ICompleteAscendoSessionRewardWindow>();

  using View::Overlay::CompleteStageOverlay;
  TypeRegistry::Component<CompleteStageOverlay>("_Kordel.Script.UI.View.Overlay.CompleteStageOverlay")
      .Base<ReactivePanelBase>()
      .Field("currencyView", &CompleteStageOverlay::currencyView)
      .Field("continueButton", &CompleteStageOverlay::continueButton)
      .Field("mainMenuButton", &CompleteStageOverlay::mainMenuButton)
      .Field("_stageTitle", &CompleteStageOverlay::_stageTitle)
      .Field("_rewardsCount", &CompleteStageOverlay::_rewardsCount)
      .Field("_stageCompleteText", &CompleteStageOverlay::_stageCompleteText);
  Screen<Controller::CompleteStageOverlayController, Screens::ICompleteStageOverlay>();

  using View::Base::RewardWindowBase;
  TypeRegistry::Interface<RewardWindowBase>("_Kordel.Script.UI.View.Base.RewardWindowBase")
      .Base<ReactivePanelBase>()
      .Field("_rewardItems", &RewardWindowBase::_rewardItems);
  using View::Overlay::QuestOverlay;
  TypeRegistry::Component<QuestOverlay>("_Kordel.Script.UI.View.Overlay.QuestOverlay")
      .Base<RewardWindowBase>()
      .Field("description", &QuestOverlay::description)
      .Field("currentValue", &QuestOverlay::currentValue)
      .Field("targetValue", &QuestOverlay::targetValue)
      .Field("closeButton", &QuestOverlay::closeButton)
      .Field("closeBackgroundButton", &QuestOverlay::closeBackgroundButton)
      .Field("claimButton", &QuestOverlay::claimButton);
  Screen<Controller::QuestOverlayController, QuestSystem::IQuestOverlay>();
}

}  // namespace

void RegisterInGameScreenTypes() {
  RegisterHud();
  RegisterResults();
}

}  // namespace Kordel::Script::UI
