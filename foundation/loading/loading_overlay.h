#pragma once

#include <functional>
#include <string>

#include "foundation/panels/reactive_panel_base.h"
#include "foundation/panels/reactive_panel_controller_base.h"
#include "platform/engine/object.h"
#include "platform/reactive/reactive_command.h"
#include "platform/tween/tween.h"

namespace platform::ui {
class CanvasGroup;
class Slider;
class Text;
}  // namespace platform::ui

namespace Kordel::Script::UI::View {

// The loading screen: a dip to black in and out, and a progress bar with its percentage.
// Every fade and bar tween runs on unscaled time and dies with the view's object.
class LoadingOverlay : public Base::ReactivePanelBase {
 public:
  platform::Ref<platform::ui::CanvasGroup> _contentGroup;
  platform::Ref<platform::ui::CanvasGroup> _progressGroup;
  platform::Ref<platform::ui::CanvasGroup> _dimmerGroup;
  float _contentFadeDuration = 1.0f;
  float _dimmerFadeDuration = 1.0f;
  float _progressFadeDuration = 1.0f;
  platform::Ref<platform::ui::Slider> _progressBar;
  platform::Ref<platform::ui::Text> _progressText;
  float _progressDuration = 0.5f;

  platform::reactive::ReactiveCommand<> FadeInComplete;
  platform::reactive::ReactiveCommand<> FadeOutComplete;
  platform::reactive::ReactiveCommand<> ProgressCompleted;

  // "{0}%" of the value times 100, rounded up; float noise does not round up a whole percent.
  static std::string ProgressText(float value);

  void ResetProgress();
  void SetProgressGroupAlpha(float alpha);
  // A running fade completes at once (its callbacks run) before the new one starts.
  platform::tween::Tween FadeIn(std::function<void()> callback = {});
  platform::tween::Tween FadeOut(std::function<void()> callback = {});
  // -1 means the view's default duration.
  platform::tween::Tween FadeInProgressGroup(float duration);
  // 0 or less means the view's default duration.
  platform::tween::Tween SetProgress(float value, float duration);

  void OnOpen() override;
  void OnClose() override;

 private:
  platform::tween::Tween Dip(float contentFrom, float firstDuration, float contentAtMiddle, float secondDuration,
                             std::function<void()> callback, platform::reactive::ReactiveCommand<>& done);
  void StopFade();

  platform::tween::Tween _fadeSequence;
  platform::tween::Tween _progressTween;
};

}  // namespace Kordel::Script::UI::View

namespace Kordel::Script::UI::Controller {

class LoadingOverlayController : public Base::ReactivePanelControllerBase<View::LoadingOverlay> {
 public:
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Overlay, .Order = 0, .AssetId = "Overlay/LoadingOverlay"};
  using ReactivePanelControllerBase::ReactivePanelControllerBase;

  // Opens, then fades in.
  void OpenWithAnimation();
  // Fades out and closes at the end of the fade; the fade.
  platform::tween::Tween CloseWithAnimation();
  bool IsOpen() const { return _isOpen; }

 protected:
  void OnOpenPanel() override;
  void OnClosePanel() override;

 private:
  bool _isOpen = false;
};

}  // namespace Kordel::Script::UI::Controller
