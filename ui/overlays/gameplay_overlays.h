/*
 * Views and controllers for the overlays shown during play, from the boss bar to the tutorial and
 * the full-screen fade. A view owns the widget references and the drawing, while its controller
 * implements the interface that game code uses and mostly forwards calls through Panel(). Progress
 * overlays build on a reveal base that plays their content, and the colour-run and tsunami views
 * build on a base whose alpha can be changed while open. Those two controllers listen to the chest
 * window through IChestWindowEvents and therefore need no knowledge of its concrete class.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "characters/collectables/collectable_panels.h"
#include "climb/screens/climb_screens.h"
#include "climb/variants/variant_screens.h"
#include "foundation/panels/progress_reveal_panel_base.h"
#include "foundation/panels/reactive_panel_base.h"
#include "foundation/panels/reactive_panel_controller_base.h"
#include "meta/quest_sequences/quest_sequence_screens.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/reactive_command.h"
#include "platform/tween/tween.h"
#include "services/gameplay_monitoring/interstitial_reward_processor.h"
#include "ui/widgets/roller_coaster_speedometer.h"

namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace platform::ui
namespace Pelorn::qCharacterController {
class qHealthController;
}
namespace Kordel::Script::UI::View::Component {
class HealthSliderView;
}
namespace Kordel::Script::UI::View::Component::ButtonExtension {
class ButtonOnFeel;
class ButtonOnHold;
}  // namespace Kordel::Script::UI::View::Component::ButtonExtension
namespace Kordel::Script::UI::View::Component::Texts {
class ShadowedText;
}

namespace Kordel::Script::UI::Controller {

// What the colour-run and tsunami panels follow of the chest window: they fade out while it is
// open. The chest window's controller implements it and names its type in this slot.
class IChestWindowEvents {
 public:
  // Virtual, so an implementation can be destroyed through a pointer to this interface.
  virtual ~IChestWindowEvents() = default;
  // Both streams carry no data. Which of them fires is what tells opening from closing.
  virtual platform::reactive::Observable<platform::reactive::Unit> OnOpenChest() = 0;
  virtual platform::reactive::Observable<platform::reactive::Unit> OnCloseChest() = 0;
};

}  // namespace Kordel::Script::UI::Controller

namespace Kordel::Script::UI::View::Base {

// A panel that can be made invisible without closing.
class TransparentReactivePanel : public ReactivePanelBase {
 public:
  // Optional: without it SetAlpha has no effect and the panel stays as visible as it was.
  platform::Ref<platform::ui::CanvasGroup> _canvasGroup;
  void SetAlpha(float alpha);
};

}  // namespace Kordel::Script::UI::View::Base

namespace Kordel::Script::UI::View::Overlay {

using ShadowedTextRef = platform::Ref<UI::View::Component::Texts::ShadowedText>;
using FeelButtonRef = platform::Ref<UI::View::Component::ButtonExtension::ButtonOnFeel>;

// Thin wrapper around the health slider. Each call is forwarded if the slider exists and dropped
// otherwise, and closing the panel also disposes the slider.
class BossHealthOverlay : public Base::ReactivePanelBase {
 public:
  platform::Ref<UI::View::Component::HealthSliderView> _bossHealthSlider;
  void Initialize(float maxHealth, bool fillImmediately);
  void SetHealth(float value);
  void SetHealthBarColor(platform::Color color);
  // Drawn behind the other overlays.
  void OnOpen() override;
  void OnClose() override;
};

// Shows how many checkpoints are reached, as a bar and a text. Initialize writes both directly
// without animation, whereas SetValue stores the number and plays the reveal, during which
// AnimateContent moves the bar. Call Initialize first, because the maximum it stores limits every
// later value.
class CheckpointProgressOverlay : public Base::ProgressRevealPanelBase {
 public:
  platform::Ref<platform::ui::Slider> _progressBar;
  platform::Ref<platform::ui::Text> _statusText;
  // This image and _skinRewardIcon are alternatives: Initialize picks one by useEmotionIcon and
  // hides the other.
  platform::Ref<platform::ui::Image> _emoteRewardIcon;
  platform::Ref<platform::ui::Image> _skinRewardIcon;
  // The same time for any distance, so going from 2 to 3 takes as long as going from 0 to 10.
  float _fillDuration = 0.5f;

  // "Finished!", "One more!" or "03/10".
  static std::string StatusText(int current, int max);
  // A negative maximum is logged and ignored. Otherwise the current value is clamped to 0..max and
  // the widgets are updated at once.
  void Initialize(int maxCheckpoint, int currentCheckpoint, const std::string& icon, bool useEmotionIcon);
  // Clamped to 0..max, then revealed.
  void SetValue(int currentCheckpoint);
  // The clamped target, which is already the new number while the bar is still filling towards it.
  int CurrentValue() const { return _currentValue; }
  // The fill tween drives the slider, so it has to stop before the overlay is gone.
  void OnDestroy() override { _fillTween.Kill(); }

 protected:
  platform::Routine AnimateContent() override;
  // True when the last checkpoint is reached, the same test that gives "Finished!": 10 of 10 holds
  // longer, 9 of 10 does not. Before Initialize both fields are 0, so it is true then as well.
  bool UseExtendedHold() const override { return _currentValue >= _maxValue; }

 private:
  platform::tween::Tween _fillTween;
  int _maxValue = 0;
  int _currentValue = 0;
};

// Adds only the icon's transform. The reveal itself comes from the base class.
class InterstitialRewardOverlay : public Base::ProgressRevealPanelBase {
 public:
  platform::Ref<platform::Transform> _currencyIcon;
  // Null when the icon is not set, so callers have to check it.
  platform::Transform* CurrencyIcon() const { return _currencyIcon.Get(); }
};

// The info panel is switched separately from the time and the colour, so hiding it leaves both
// values in place.
class ColorRunOverlay : public Base::TransparentReactivePanel {
 public:
  platform::Ref<platform::GameObject> _infoPanel;
  platform::Ref<platform::ui::Image> _color;
  ShadowedTextRef _time;
  void ShowInfo();
  void HideInfo();
  void SetTime(int seconds);
  void SetColor(platform::Color color);
};

// Like the colour-run view, but with a free text in place of the colour. The text can be changed
// while the info panel is hidden and is there when it is shown again.
class TsunamiOverlay : public Base::TransparentReactivePanel {
 public:
  platform::Ref<platform::GameObject> _infoPanel;
  platform::Ref<platform::ui::Text> _infoText;
  ShadowedTextRef _time;
  void SendTsunamiInfo(const std::string& info);
  void ShowInfo();
  void HideInfo();
  // Same effect as HideInfo, under a second name.
  void DisableInfo() { HideInfo(); }
  void SetTime(int seconds);
};

class FerrisWheelOverlay : public Base::ReactivePanelBase {
 public:
  FeelButtonRef _throwButton;
  platform::reactive::Observable<platform::reactive::Unit> OnThrowButtonClick() const;
};

// Has no click methods of its own: the controller reads the two buttons directly and turns them
// into streams.
class FreeFallOverlay : public Base::ReactivePanelBase {
 public:
  FeelButtonRef _leftButton;
  FeelButtonRef _rightButton;
};

// Only carries references. Its controller hands the button and the speedometer to callers, who
// work with them directly.
class RollerCoasterOverlay : public Base::ReactivePanelBase {
 public:
  platform::Ref<UI::View::Component::ButtonExtension::ButtonOnHold> _accelerationButton;
  platform::Ref<UI::View::Component::RollerCoasterSpeedometer> _speedometer;
};

class MapOverviewOverlay : public Base::ReactivePanelBase {
 public:
  // A plain button, unlike the ButtonOnFeel used by the neighbouring overlays, so its clicks are
  // obtained through a different helper.
  platform::Ref<platform::ui::Button> _skipButton;
  platform::reactive::Observable<platform::reactive::Unit> OnSkipButtonClick() const;
};

// Reports its two buttons as separate streams. The controller merges them into one command with a
// bool.
class SkipLocationOverlay : public Base::ReactivePanelBase {
 public:
  FeelButtonRef _closeBtn;
  FeelButtonRef _skipBtn;
  platform::reactive::Observable<platform::reactive::Unit> OnCloseClick() const;
  platform::reactive::Observable<platform::reactive::Unit> OnSkipClick() const;
};

class TutorialOverlay : public Base::ReactivePanelBase {
 public:
  ShadowedTextRef _header;
  ShadowedTextRef _tutorialText;
  platform::Ref<platform::ui::Image> _tutorialImage;
  FeelButtonRef _closeButton;
  // The part that is scaled on opening. Without it the panel still opens, just without the
  // animation.
  platform::Ref<platform::Transform> _content;
  float _animationDuration = 0.25f;

  // The three setters return the overlay, so a whole page can be filled in one expression.
  TutorialOverlay& SetHeader(const std::string& header);
  TutorialOverlay& SetTutorialText(const std::string& text);
  TutorialOverlay& SetTutorialImage(const std::string& image);
  platform::reactive::Observable<platform::reactive::Unit> OnCloseButtonClick() const;
  // The body grows in with a slight overshoot, on game time.
  void OnOpen() override;
  void OnClose() override;
  // Repeats the kill done in OnClose, so the tween is also stopped when the object is destroyed
  // while still open.
  void OnDestroy() override { _openAnimationTween.Kill(); }

 private:
  platform::tween::Tween _openAnimationTween;
};

// A full-screen fade that no controller opens.
class FadeOverlay : public Base::ReactivePanelBase {
 public:
  platform::Ref<platform::ui::Image> _darkBackground;
  platform::Color _fadeInStartColor{0, 0, 0, 1};
  // Written to the background before the fade-out begins. Only the alpha is animated, so the
  // default goes from opaque black to fully transparent black.
  platform::Color _fadeOutStartColor{0, 0, 0, 1};
  platform::reactive::ReactiveCommand<> FadeInComplete;
  // Raised from the tween's completion callback. Subscribe before calling FadeOutAnimation so as
  // not to miss a very short fade.
  platform::reactive::ReactiveCommand<> FadeOutComplete;

  void FadeInAnimation(float duration);
  void FadeOutAnimation(float duration);
  // Used on closing and on destruction, because the completion callbacks hold a pointer to this
  // overlay.
  void KillAnimation() { _animationTween.Kill(); }
  void OnClose() override;
  void OnDestroy() override { KillAnimation(); }

 private:
  platform::tween::Tween _animationTween;
};

}  // namespace Kordel::Script::UI::View::Overlay

namespace Kordel::Script::UI::Controller {

// Gives a controller its panel declaration and the base's constructors. Layer is pasted after
// PanelType::, so it must be the bare name of an enumerator such as Overlay or Window, and Path
// must be a compile-time constant. Use it in a public section, since it sets no access of its own.
// The macro is undefined at the end so that it does not reach including files.
#define ASCENDO_OVERLAY_DECLARATION(Layer, Path)                                             \
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{                                \
      .PanelType = Corvane::PanelManager::PanelType::Layer, .Order = 0, .AssetId = Path};                 \
  using ReactivePanelControllerBase::ReactivePanelControllerBase;

// Can be fed in two ways: by a health component it listens to, or by a plain number that the
// caller keeps up to date. It holds at most one listener id, so it follows one component at a
// time, and closing the panel ends that.
class BossHealthOverlayController final : public Base::ReactivePanelControllerBase<View::Overlay::BossHealthOverlay>,
                                          public Core::Ascendo::Screens::IBossHealthOverlay {
 public:
  ASCENDO_OVERLAY_DECLARATION(Overlay, "Overlay/BossHealthOverlay")
  // Follows the component's health; a second call replaces the first listener.
  void SetHealth(Pelorn::qCharacterController::qHealthController& health, bool fillImmediately);
  void SetHealth(float value, bool fillImmediately);
  // The common path for both ways of feeding the bar: the listener calls it on each change, and
  // callers can call it directly.
  void UpdateHealth(float value) { Panel().SetHealth(value); }
  void SetHealthBarColor(platform::Color color) { Panel().SetHealthBarColor(color); }
  bool ListensToHealth() const { return static_cast<bool>(_listener); }

 protected:
  void OnClosePanel() override;

 private:
  void RemoveListener();
  // A reference that can turn out empty, because the component may be destroyed while the overlay
  // is open. RemoveListener checks it before use.
  platform::Ref<Pelorn::qCharacterController::qHealthController> _healthController;
  // The id returned by AddListener, with 0 meaning that nothing is attached.
  std::size_t _listener = 0;
};

// Forwards everything to the view and keeps no state of its own, so the progress values live only
// in the panel.
class CheckpointProgressOverlayController final
    : public Base::ReactivePanelControllerBase<View::Overlay::CheckpointProgressOverlay>,
      public Core::QuestRequirements::ICheckpointProgressOverlay {
 public:
  ASCENDO_OVERLAY_DECLARATION(Overlay, "Overlay/CheckpointProgressOverlay")
  platform::reactive::Observable<platform::reactive::Unit> Completed() override { return Panel().RevealCompleted(); }
  void Initialize(int maxCheckpoint, int currentCheckpoint, const std::string& icon, bool useEmotionIcon) override {
    Panel().Initialize(maxCheckpoint, currentCheckpoint, icon, useEmotionIcon);
  }
  void SetValue(int currentCheckpoint) override { Panel().SetValue(currentCheckpoint); }
};

// Lets the reward code play the reveal and find the icon's transform through its interface,
// without knowing the view.
class InterstitialRewardOverlayController final
    : public Base::ReactivePanelControllerBase<View::Overlay::InterstitialRewardOverlay>,
      public Services::GamePlayMonitoring::IInterstitialRewardOverlay {
 public:
  ASCENDO_OVERLAY_DECLARATION(Overlay, "Overlay/InterstitialRewardOverlay")
  void PlayReveal() override { Panel().PlayReveal(); }
  platform::Transform* CurrencyIcon() override { return Panel().CurrencyIcon(); }
};

// Forwards the run's state to the view and, from each opening on, follows the chest window: alpha
// 0 while the chest is open, 1 after it closes. If no chest window is found, the overlay works
// without that step.
class ColorRunOverlayController final : public Base::ReactivePanelControllerBase<View::Overlay::ColorRunOverlay>,
                                        public Core::Ascendo::Screens::IColorRunOverlay {
 public:
  ASCENDO_OVERLAY_DECLARATION(Window, "Overlay/ColorRunOverlay")
  void Open() override { ReactivePanelControllerBase::Open(); }
  void Close() override { ReactivePanelControllerBase::Close(); }
  void ShowInfo() override { Panel().ShowInfo(); }
  void HideInfo() override { Panel().HideInfo(); }
  void SetTime(int seconds) override { Panel().SetTime(seconds); }
  void SetColor(platform::Color color) override { Panel().SetColor(color); }

 protected:
  void OnOpenPanel() override;

 private:
  // Keeps the chest window's controller alive between openings. It is null when none was found and
  // is replaced on each opening.
  std::shared_ptr<Corvane::PanelManager::IPanelController> _chestPanel;
};

// Does what the colour-run controller does with the chest window, and also tells the wave
// generator to ignore the player while the chest is open.
class TsunamiOverlayController final : public Base::ReactivePanelControllerBase<View::Overlay::TsunamiOverlay>,
                                       public Core::Ascendo::Screens::ITsunamiOverlay {
 public:
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Overlay, .Order = 0, .AssetId = "Overlay/TsunamiOverlay"};
  // Hides the info panel at once. Because of this constructor the class writes its declaration out
  // and does not use the macro, which would also bring in the base's constructors.
  explicit TsunamiOverlayController(View::Overlay::TsunamiOverlay& view);
  void Open() override { ReactivePanelControllerBase::Open(); }
  void Close() override { ReactivePanelControllerBase::Close(); }
  // The generator is not owned. Null is accepted and turns the wave switching off, so pass null
  // before the generator is destroyed.
  void SetGenerator(Core::Tsunami::TsunamiGenerator* generator) override { _tsunamiGenerator = generator; }
  void SendTsunamiInfo(const std::string& info) override { Panel().SendTsunamiInfo(info); }
  void SetTime(int seconds) override { Panel().SetTime(seconds); }
  void ShowInfo() override { Panel().ShowInfo(); }
  void HideInfo() override { Panel().HideInfo(); }

 protected:
  void OnOpenPanel() override;
  void OnClosePanel() override;

 private:
  std::shared_ptr<Corvane::PanelManager::IPanelController> _chestPanel;
  Core::Tsunami::TsunamiGenerator* _tsunamiGenerator = nullptr;
};

class FerrisWheelOverlayController final : public Base::ReactivePanelControllerBase<View::Overlay::FerrisWheelOverlay> {
 public:
  ASCENDO_OVERLAY_DECLARATION(Overlay, "Overlay/FerrisWheelOverlay")
  // The throw button's clicks.
  platform::reactive::Observable<platform::reactive::Unit> OnLeftButtonClick() const {
    return Panel().OnThrowButtonClick();
  }
};

// Returns one stream for each button. A missing button gives a stream that never emits, so both
// can be subscribed to without a check.
class FreeFallOverlayController final : public Base::ReactivePanelControllerBase<View::Overlay::FreeFallOverlay> {
 public:
  ASCENDO_OVERLAY_DECLARATION(Overlay, "Overlay/FreeFallOverlay")
  platform::reactive::Observable<platform::reactive::Unit> OnLeftButtonClick() const;
  platform::reactive::Observable<platform::reactive::Unit> OnRightButtonClick() const;
};

class RollerCoasterOverlayController final
    : public Base::ReactivePanelControllerBase<View::Overlay::RollerCoasterOverlay> {
 public:
  ASCENDO_OVERLAY_DECLARATION(Overlay, "Overlay/RollerCoasterOverlay")
  UI::View::Component::ButtonExtension::ButtonOnHold* AccelerationButton() const {
    // May be null when the view has no such button. The pointer is not owned by the caller and
    // should not be kept beyond the panel's life.
    return Panel()._accelerationButton.Get();
  }
  UI::View::Component::RollerCoasterSpeedometer* Speedometer() const { return Panel()._speedometer.Get(); }
};

// Has no screen interface: the owner sets a callback, which runs on each click on the skip button.
// The overlay does not close itself on that click, so closing is left to the callback or the
// owner.
class MapOverviewOverlayController final : public Base::ReactivePanelControllerBase<View::Overlay::MapOverviewOverlay> {
 public:
  ASCENDO_OVERLAY_DECLARATION(Window, "Overlay/MapOverviewOverlayController")
  void SetSkipCallback(std::function<void()> callback) { _skipCallback = std::move(callback); }

 protected:
  void OnOpenPanel() override;

 private:
  std::function<void()> _skipCallback;
};

// Turns two buttons into one answer: false for the close button, true for the skip button. Either
// way the overlay closes itself, so a listener has only to act on the bool.
class SkipLocationOverlayController final
    : public Base::ReactivePanelControllerBase<View::Overlay::SkipLocationOverlay>,
      public Core::Ascendo::Screens::ISkipLocationOverlay {
 public:
  ASCENDO_OVERLAY_DECLARATION(Overlay, "Overlay/SkipLocationOverlay")
  void Open() override { ReactivePanelControllerBase::Open(); }
  void Close() override { ReactivePanelControllerBase::Close(); }
  // True for the skip; raised after the overlay has closed.
  platform::reactive::ReactiveCommand<bool>& OnSkipClick() override { return _onSkipClick; }

 protected:
  void OnOpen() override;

 private:
  // Belongs to the controller and not to the view's subscriptions, so listeners can attach before
  // the overlay is opened.
  platform::reactive::ReactiveCommand<bool> _onSkipClick;
};

// Fills the view from a config when the panel opens and closes it on the close button. Changing
// the config while the panel is open has no effect until the next opening.
class TutorialOverlayController final : public Base::ReactivePanelControllerBase<View::Overlay::TutorialOverlay>,
                                        public Core::Collectables::ITutorialOverlayController {
 public:
  ASCENDO_OVERLAY_DECLARATION(Overlay, "Overlay/TutorialOverlay")
  void SetTutorialTextConfig(const Tutorial::TutorialTextConfig* config) override { _tutorialTextConfig = config; }

 protected:
  void OnOpenPanel() override;

 private:
  // Not owned, and used on each opening, so the config has to stay alive as long as the overlay
  // may be opened.
  const Tutorial::TutorialTextConfig* _tutorialTextConfig = nullptr;
};

#undef ASCENDO_OVERLAY_DECLARATION

}  // namespace Kordel::Script::UI::Controller
