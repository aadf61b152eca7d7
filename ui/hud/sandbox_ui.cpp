/*
 * Opens the shop from the sandbox HUD and resets the HUD's controls when it closes. Opening hides
 * the character viewer and subscribes to the two buttons, and a click closes this panel before the
 * shop is opened. Closing makes the joystick and both buttons active again, so what was switched
 * off in one session does not carry into the next.
 */
#include "ui/hud/sandbox_ui.h"

#include "meta/skin_view/character_skin_viewers.h"
#include "meta/skins/character_skin_manager.h"
#include "platform/engine/game_object.h"
#include "ui/hud/game_window_ascendo.h"
#include "ui/widgets/buttons.h"

namespace Kordel::Script::UI::View::Window {

void SandboxUI::EnableJoystick(bool enable) {
  if (auto* joystick = _joystickMovement.Get()) joystick->SetActive(enable);
}

// Switches the whole object of each button, and a button that is not set is skipped.
void SandboxUI::EnableCharacterSettingButtons(bool enable) {
  if (auto* skin = _skinButton.Get()) skin->GetGameObject().SetActive(enable);
  if (auto* emotion = _emotionButton.Get()) emotion->GetGameObject().SetActive(enable);
}

}  // namespace Kordel::Script::UI::View::Window

namespace Kordel::Script::UI::Controller {

using platform::reactive::Unit;

void SandboxUIController::OnOpenPanel() {
  ReactivePanelControllerBase::OnOpenPanel();
  if (_menuCharacterSkinViewer) _menuCharacterSkinViewer->GetGameObject().SetActive(false);
  // The viewer is read through `this` at click time, so the shop gets the one set last, even if it
  // was set after opening.
  auto openShop = [this](ShopContextKind context) {
    Close();
    OpenShopFrom(GetPanelManager(), typeid(SandboxUIController), _menuCharacterSkinViewer, context);
  };
  View::Window::SandboxUI& view = Panel();
  if (auto* skin = view._skinButton.Get())
    _compositeDisposable.Add(skin->OnClick.Subscribe([openShop](Unit) { openShop(ShopContextKind::Skins); }));
  if (auto* emotion = view._emotionButton.Get())
    _compositeDisposable.Add(emotion->OnClick.Subscribe([openShop](Unit) { openShop(ShopContextKind::Emotions); }));
}

void SandboxUIController::OnClosePanel() {
  ReactivePanelControllerBase::OnClosePanel();
  // These setters go through Panel(), so the panel must still be reachable after the base class
  // has closed it.
  EnableJoystick(true);
  EnableCharacterSettingButtons(true);
}

}  // namespace Kordel::Script::UI::Controller
