/*
 * Pairs a panel that holds references to its buttons and joystick with a controller that drives
 * it. Outside code talks to the controller, which forwards the enable calls to the panel and keeps
 * the character viewer for the time the shop is opened.
 */
#pragma once

#include "foundation/panels/reactive_panel_base.h"
#include "foundation/panels/reactive_panel_controller_base.h"
#include "platform/engine/object.h"

namespace Kordel::Script::Meta {
class MenuCharacterSkinViewer;
}
namespace Kordel::Script::UI::View::Component::ButtonExtension {
class ButtonOnFeel;
}

namespace Kordel::Script::UI::View::Window {

// The reduced HUD of the free-play sandbox scene.
class SandboxUI : public Base::ReactivePanelBase {
 public:
  // The panel's methods check these references before use, so a layout may leave one unset.
  platform::Ref<UI::View::Component::ButtonExtension::ButtonOnFeel> _skinButton;
  platform::Ref<UI::View::Component::ButtonExtension::ButtonOnFeel> _emotionButton;
  platform::Ref<platform::GameObject> _joystickMovement;

  void EnableJoystick(bool enable);
  void EnableCharacterSettingButtons(bool enable);
};

}  // namespace Kordel::Script::UI::View::Window

namespace Kordel::Script::UI::Controller {

class SandboxUIController final : public Base::ReactivePanelControllerBase<View::Window::SandboxUI> {
 public:
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Window, .Order = 0, .AssetId = "Window/SandboxUI"};
  using ReactivePanelControllerBase::ReactivePanelControllerBase;

  void EnableJoystick(bool enable) { Panel().EnableJoystick(enable); }
  void EnableCharacterSettingButtons(bool enable) { Panel().EnableCharacterSettingButtons(enable); }
  // Call this before opening if the viewer must be hidden, since only OnOpenPanel deactivates it.
  void SetCharacterSkinViewer(Meta::MenuCharacterSkinViewer* viewer) { _menuCharacterSkinViewer = viewer; }

 protected:
  void OnOpenPanel() override;
  void OnClosePanel() override;

 private:
  // Not owned and never deleted here, so the viewer must outlive its use by this controller. Null
  // means there is nothing to hide.
  Meta::MenuCharacterSkinViewer* _menuCharacterSkinViewer = nullptr;
};

}  // namespace Kordel::Script::UI::Controller
