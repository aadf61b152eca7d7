/*
 * Makes the in-game screens known to the engine by name. For a view, it pairs a type name and
 * field names with the C++ members that hold the values; for a controller, it registers the panel
 * and fills the slots of the interfaces through which other code asks for it. One entry point
 * registers the shared view bases and then runs four groups: HUD, results, ad overlays and
 * gameplay overlays. The names are plain strings that the compiler cannot check against the
 * members, so a rename has to be made in both places.
 */
#include "ui/hud/in_game_screen_types.h"

#include "foundation/panels/panel_content_types.h"
#include "foundation/panels/screen_slot.h"
#include "platform/content/type_registry.h"
#include "ui/hud/game_window_ascendo.h"
#include "ui/hud/input_tutorial.h"
#include "ui/hud/pause_overlay.h"
#include "ui/hud/sandbox_ui.h"
#include "ui/overlays/ad_overlays.h"
#include "ui/overlays/gameplay_overlays.h"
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
  // Registers the panel once, then the fold below makes one SetPanelType call per interface, from
  // left to right. The HUD controller gets three such calls. With no interfaces the fold is empty,
  // which is valid for the comma operator, and only the registration happens.
  RegisterPanel<Controller>();
  (ScreenSlot<Interfaces>::SetPanelType(PanelTypeOf<Controller>()), ...);
}

// Covers what the player sees while moving: the climb HUD, its pause overlay, the sandbox controls
// and the movement tutorial.
void RegisterHud() {
  using View::Window::GameWindowAscendo;
  // The string is the lookup key and the member pointer supplies the place and type of the value.
  // The leading underscore of the type name is part of the key. A misspelled key still compiles,
  // so compare both columns when adding a field.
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
  // One controller answers for three slots, so code that wants only the coin counter or the
  // joystick needs no dependency on the whole HUD.
  Screen<Controller::GameWindowAscendoController, Screens::IGameWindowAscendo,
         Services::GamePlayMonitoring::ICoinCounterSource, UI::IJoystickHud>();

  using View::Overlay::PauseOverlay;
  // The keys keep the members' exact spelling, including the underscore in front.
  TypeRegistry::Component<PauseOverlay>("_Kordel.Script.UI.View.Overlay.PauseOverlay")
      .Base<ReactivePanelBase>()
      .Field("_openMenu", &PauseOverlay::_openMenu)
      .Field("_closePauseOverlay", &PauseOverlay::_closePauseOverlay)
      .Field("_toggleSound", &PauseOverlay::_toggleSound);
  // Code that holds only the interface can find the pause overlay through this slot; the HUD
  // itself is handed the overlay by a setter.
  Screen<Controller::PauseOverlayController, Screens::IPauseOverlay>();

  using View::Window::SandboxUI;
  // Lists its own skin, emotion and joystick fields. They share names with those of the climb HUD,
  // but the entries are independent, because a key belongs to its component.
  TypeRegistry::Component<SandboxUI>("_Kordel.Script.UI.View.Window.SandboxUI")
      .Base<ReactivePanelBase>()
      .Field("_skinButton", &SandboxUI::_skinButton)
      .Field("_emotionButton", &SandboxUI::_emotionButton)
      .Field("_joystickMovement", &SandboxUI::_joystickMovement);
  // No interface is listed, so no slot is filled and the controller is reached by its own type.
  Screen<Controller::SandboxUIController>();

  using Tutorial::InputTutorial;
  // Derives from Behaviour instead of the panel base and has no controller, which is why no Screen
  // call follows.
  TypeRegistry::Component<InputTutorial>("_Kordel.Script.Tutorial.InputTutorial")
      .Base<platform::Behaviour>()
      .Field("_moveTutorialPanel", &InputTutorial::_moveTutorialPanel);
}

// Covers the screens that report an outcome: the end of a session, a completed stage and a quest.
void RegisterResults() {
  using View::Window::CompleteAscendoSessionRewardWindow;
  // Names with and without an underscore are mixed here because the members are spelled that way:
  // mapView has none, _coinText has one. Making the strings uniform would break the match.
  TypeRegistry::Component<CompleteAscendoSessionRewardWindow>(
      "_Kordel.Script.UI.View.Window.CompleteAscendoSessionRewardWindow")
      .Base<ReactivePanelBase>()
      .Field("mapView", &CompleteAscendoSessionRewardWindow::mapView)
      .Field("resultOnCompleteSessionViewer", &CompleteAscendoSessionRewardWindow::resultOnCompleteSessionViewer)
      .Field("mainMenuButton", &CompleteAscendoSessionRewardWindow::mainMenuButton)
      .Field("coinIconTransform", &CompleteAscendoSessionRewardWindow::coinIconTransform)
      .Field("_coinText", &CompleteAscendoSessionRewardWindow::_coinText)
      .Field("_continueText", &CompleteAscendoSessionRewardWindow::_continueText);
  // The climb reaches this window through the interface, so the concrete controller can be
  // replaced by changing this line alone.
  Screen<Controller::CompleteAscendoSessionRewardWindowController, Screens::ICompleteAscendoSessionRewardWindow>();

  using View::Overlay::CompleteStageOverlay;
  // The keys currencyView and mainMenuButton also occur in other components without clashing,
  // since fields are recorded per component.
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
  // Registered with Interface instead of Component because it serves as a base for other windows.
  // It stands before QuestOverlay, which names it as its base.
  TypeRegistry::Interface<RewardWindowBase>("_Kordel.Script.UI.View.Base.RewardWindowBase")
      .Base<ReactivePanelBase>()
      .Field("_rewardItems", &RewardWindowBase::_rewardItems);
  using View::Overlay::QuestOverlay;
  // Lists only the fields QuestOverlay adds; the reward items are recorded with the base above and
  // must not be repeated here.
  TypeRegistry::Component<QuestOverlay>("_Kordel.Script.UI.View.Overlay.QuestOverlay")
      .Base<RewardWindowBase>()
      .Field("description", &QuestOverlay::description)
      .Field("currentValue", &QuestOverlay::currentValue)
      .Field("targetValue", &QuestOverlay::targetValue)
      .Field("closeButton", &QuestOverlay::closeButton)
      .Field("closeBackgroundButton", &QuestOverlay::closeBackgroundButton)
      .Field("claimButton", &QuestOverlay::claimButton);
  // The interface lives with the quest system, so quest code can open the overlay without
  // including UI headers.
  Screen<Controller::QuestOverlayController, QuestSystem::IQuestOverlay>();
}

// Covers the overlays around advertising: the countdown before an ad and the two booster screens.
void RegisterAdOverlays() {
  using View::Overlay::AdsOverlay;
  TypeRegistry::Component<AdsOverlay>("_Kordel.Script.UI.View.Overlay.AdsOverlay")
      .Base<ReactivePanelBase>()
      .Field("_timer", &AdsOverlay::_timer);
  // Fills no slot, so users of this overlay name its controller directly.
  Screen<Controller::AdsOverlayController>();

  using View::Overlay::AdvBoosterOverlay;
  // The _adsButton and _icon keys return in the booster effect entry below, where they point to
  // that class's own members; take care to change the right one.
  TypeRegistry::Component<AdvBoosterOverlay>("_Kordel.Script.UI.View.Overlay.AdvBoosterOverlay")
      .Base<ReactivePanelBase>()
      .Field("_title", &AdvBoosterOverlay::_title)
      .Field("_description", &AdvBoosterOverlay::_description)
      .Field("_icon", &AdvBoosterOverlay::_icon)
      .Field("_adsButton", &AdvBoosterOverlay::_adsButton)
      .Field("_closeButton", &AdvBoosterOverlay::_closeButton);
  // The booster offer and the booster effect have separate interfaces, so the climb can open
  // either without the other.
  Screen<Controller::AdvBoosterOverlayController, Screens::IAdvBoosterOverlay>();

  using View::Overlay::BoosterEffectWindow;
  // A timer text and its background are separate fields, so both need a reference in the asset.
  TypeRegistry::Component<BoosterEffectWindow>("_Kordel.Script.UI.View.Overlay.BoosterEffectWindow")
      .Base<ReactivePanelBase>()
      .Field("_icon", &BoosterEffectWindow::_icon)
      .Field("_adsButton", &BoosterEffectWindow::_adsButton)
      .Field("_timerBackground", &BoosterEffectWindow::_timerBackground)
      .Field("_title", &BoosterEffectWindow::_title)
      .Field("_timer", &BoosterEffectWindow::_timer)
      .Field("_boosterEffect", &BoosterEffectWindow::_boosterEffect);
  Screen<Controller::BoosterEffectWindowController, Screens::IBoosterEffectWindow>();
}

// Covers overlays tied to particular moments of play. The entries differ in their base: most use
// the plain panel base, while others build on a progress or transparent base and list only what
// they add.
void RegisterGameplayOverlays() {
  namespace O = View::Overlay;
  using View::Base::ProgressRevealPanelBase;
  using View::Base::TransparentReactivePanel;
  TypeRegistry::Component<O::BossHealthOverlay>("_Kordel.Script.UI.View.Overlay.BossHealthOverlay")
      .Base<ReactivePanelBase>()
      .Field("_bossHealthSlider", &O::BossHealthOverlay::_bossHealthSlider);
  // The slot lets the climb show boss health while knowing only the interface.
  Screen<Controller::BossHealthOverlayController, Screens::IBossHealthOverlay>();

  // Shares its progress base with the interstitial reward overlay below, so a change to that base
  // affects both.
  TypeRegistry::Component<O::CheckpointProgressOverlay>("_Kordel.Script.UI.View.Overlay.CheckpointProgressOverlay")
      .Base<ProgressRevealPanelBase>()
      .Field("_progressBar", &O::CheckpointProgressOverlay::_progressBar)
      .Field("_statusText", &O::CheckpointProgressOverlay::_statusText)
      .Field("_emoteRewardIcon", &O::CheckpointProgressOverlay::_emoteRewardIcon)
      .Field("_skinRewardIcon", &O::CheckpointProgressOverlay::_skinRewardIcon)
      .Field("_fillDuration", &O::CheckpointProgressOverlay::_fillDuration);
  // This interface comes from the quest requirements, not from the climb screens as with the boss
  // overlay; the slot is keyed by that exact type.
  Screen<Controller::CheckpointProgressOverlayController, Core::QuestRequirements::ICheckpointProgressOverlay>();

  TypeRegistry::Component<O::InterstitialRewardOverlay>("_Kordel.Script.UI.View.Overlay.InterstitialRewardOverlay")
      .Base<ProgressRevealPanelBase>()
      .Field("_currencyIcon", &O::InterstitialRewardOverlay::_currencyIcon);
  // The gameplay monitoring service owns this interface, which keeps the service independent of UI
  // classes.
  Screen<Controller::InterstitialRewardOverlayController, Services::GamePlayMonitoring::IInterstitialRewardOverlay>();

  // Recorded ahead of the color run and tsunami overlays, which both name it as their base. The
  // canvas group is declared here once for the two of them.
  TypeRegistry::Interface<TransparentReactivePanel>("_Kordel.Script.UI.View.Base.TransparentReactivePanel")
      .Base<ReactivePanelBase>()
      .Field("_canvasGroup", &TransparentReactivePanel::_canvasGroup);
  TypeRegistry::Component<O::ColorRunOverlay>("_Kordel.Script.UI.View.Overlay.ColorRunOverlay")
      .Base<TransparentReactivePanel>()
      .Field("_infoPanel", &O::ColorRunOverlay::_infoPanel)
      .Field("_color", &O::ColorRunOverlay::_color)
      .Field("_time", &O::ColorRunOverlay::_time);
  Screen<Controller::ColorRunOverlayController, Screens::IColorRunOverlay>();
  // Has the same _infoPanel and _time keys as the color run overlay, yet they are separate members
  // of separate classes, not fields of the shared base.
  TypeRegistry::Component<O::TsunamiOverlay>("_Kordel.Script.UI.View.Overlay.TsunamiOverlay")
      .Base<TransparentReactivePanel>()
      .Field("_infoPanel", &O::TsunamiOverlay::_infoPanel)
      .Field("_infoText", &O::TsunamiOverlay::_infoText)
      .Field("_time", &O::TsunamiOverlay::_time);
  Screen<Controller::TsunamiOverlayController, Screens::ITsunamiOverlay>();

  // From here to the map overview, the four controllers are registered without an interface, so
  // giving one of them a slot means adding the interface to its Screen call.
  TypeRegistry::Component<O::FerrisWheelOverlay>("_Kordel.Script.UI.View.Overlay.FerrisWheelOverlay")
      .Base<ReactivePanelBase>()
      .Field("_throwButton", &O::FerrisWheelOverlay::_throwButton);
  Screen<Controller::FerrisWheelOverlayController>();
  TypeRegistry::Component<O::FreeFallOverlay>("_Kordel.Script.UI.View.Overlay.FreeFallOverlay")
      .Base<ReactivePanelBase>()
      .Field("_leftButton", &O::FreeFallOverlay::_leftButton)
      .Field("_rightButton", &O::FreeFallOverlay::_rightButton);
  Screen<Controller::FreeFallOverlayController>();
  // Pairs an input, the acceleration button, with an output, the speedometer, so both directions
  // of this ride's HUD are set in the asset.
  TypeRegistry::Component<O::RollerCoasterOverlay>("_Kordel.Script.UI.View.Overlay.RollerCoasterOverlay")
      .Base<ReactivePanelBase>()
      .Field("_accelerationButton", &O::RollerCoasterOverlay::_accelerationButton)
      .Field("_speedometer", &O::RollerCoasterOverlay::_speedometer);
  Screen<Controller::RollerCoasterOverlayController>();
  TypeRegistry::Component<O::MapOverviewOverlay>("_Kordel.Script.UI.View.Overlay.MapOverviewOverlay")
      .Base<ReactivePanelBase>()
      .Field("_skipButton", &O::MapOverviewOverlay::_skipButton);
  Screen<Controller::MapOverviewOverlayController>();
  // The short forms _closeBtn and _skipBtn are the real member names. The map overview just above
  // uses _skipButton, so copying a line between the two entries would not compile until the member
  // is corrected, and the string needs the same care.
  TypeRegistry::Component<O::SkipLocationOverlay>("_Kordel.Script.UI.View.Overlay.SkipLocationOverlay")
      .Base<ReactivePanelBase>()
      .Field("_closeBtn", &O::SkipLocationOverlay::_closeBtn)
      .Field("_skipBtn", &O::SkipLocationOverlay::_skipBtn);
  // Unlike the map overview, this overlay is offered through a climb interface.
  Screen<Controller::SkipLocationOverlayController, Screens::ISkipLocationOverlay>();
  TypeRegistry::Component<O::TutorialOverlay>("_Kordel.Script.UI.View.Overlay.TutorialOverlay")
      .Base<ReactivePanelBase>()
      .Field("_header", &O::TutorialOverlay::_header)
      .Field("_tutorialText", &O::TutorialOverlay::_tutorialText)
      .Field("_tutorialImage", &O::TutorialOverlay::_tutorialImage)
      .Field("_closeButton", &O::TutorialOverlay::_closeButton)
      .Field("_content", &O::TutorialOverlay::_content)
      .Field("_animationDuration", &O::TutorialOverlay::_animationDuration);
  // The interface belongs to the collectables code and is named after a controller, but it is used
  // as a slot key like the others.
  Screen<Controller::TutorialOverlayController, Core::Collectables::ITutorialOverlayController>();
  // Records the view and its fields only; with no Screen call, this entry fills no slot. The two
  // start colors are separate fields, so fading in and fading out can begin from different colors.
  TypeRegistry::Component<O::FadeOverlay>("_Kordel.Script.UI.View.Overlay.FadeOverlay")
      .Base<ReactivePanelBase>()
      .Field("_darkBackground", &O::FadeOverlay::_darkBackground)
      .Field("_fadeInStartColor", &O::FadeOverlay::_fadeInStartColor)
      .Field("_fadeOutStartColor", &O::FadeOverlay::_fadeOutStartColor);
}

}  // namespace

// Call this before these panels are loaded or their slots are looked up, because a slot has no
// panel type until it is filled here.
void RegisterInGameScreenTypes() {
  // The view bases the screens derive from.
  Corvane::PanelManager::RegisterPanelContentTypes();
  // The groups do not depend on each other: none names a base that another group registers, so
  // their order is free. A base shared between groups would have to be registered ahead of both.
  RegisterHud();
  RegisterResults();
  RegisterAdOverlays();
  RegisterGameplayOverlays();
}

}  // namespace Kordel::Script::UI
