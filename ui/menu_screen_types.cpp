#include "climb/screens/climb_screens.h"
#include "foundation/panels/panel_controller_base.h"
#include "platform/content/type_registry.h"
#include "ui/chest/chest_window.h"
#include "ui/ui_types.h"

namespace Kordel::Script {

namespace {

using platform::TypeRegistry;

void RegisterChestWindowTypes() {
  using UI::Controller::ChestWindowController;
  using UI::View::ChestWindow;
  TypeRegistry::Component<ChestWindow>("_Kordel.Script.UI.View.ChestWindow")
      .Base<UI::View::Base::ReactivePanelBase>()
      .Field("_chestTemplate", &ChestWindow::_chestTemplate)
      .Field("_rewardViewTemplate", &ChestWindow::_rewardViewTemplate)
      .Field("container", &ChestWindow::container)
      .Field("tapToContinueText", &ChestWindow::tapToContinueText)
      .Field("tapToContinueShadow", &ChestWindow::tapToContinueShadow)
      .Field("continueButton", &ChestWindow::continueButton)
      .Field("chestRewardsConfig", &ChestWindow::chestRewardsConfig)
      .Field("danceAnimationConfig", &ChestWindow::danceAnimationConfig)
      .Field("rewardViewShowDuration", &ChestWindow::rewardViewShowDuration)
      .Field("hideRewardViewDuration", &ChestWindow::hideRewardViewDuration)
      .Field("tapToContinueFadeDuration", &ChestWindow::tapToContinueFadeDuration)
      .Field("tapToContinueShowDuration", &ChestWindow::tapToContinueShowDuration)
      .Field("tapToContinueHideDuration", &ChestWindow::tapToContinueHideDuration)
      .Field("tapToContinueScaleLoopDuration", &ChestWindow::tapToContinueScaleLoopDuration);
  Corvane::PanelManager::RegisterPanel<ChestWindowController>();
  Meta::IChestWindowController::SetControllerType(typeid(ChestWindowController));
  Core::Ascendo::Screens::ClimbScreens::SetControllerType<Core::Ascendo::Screens::IChestWindow>(
      typeid(ChestWindowController));
}

}  // namespace

void RegisterMenuScreenTypes() {
  RegisterChestWindowTypes();
}

}  // namespace Kordel::Script
