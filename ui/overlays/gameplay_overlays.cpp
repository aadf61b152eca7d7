/*
 * Implements the gameplay overlays: boss bar, checkpoint progress, colour run, tsunami and several
 * small click and fade panels. A controller passes values to its view, and the view writes them to
 * its widgets, skipping those that are missing. Button clicks and chest window events come back as
 * observables, which controllers subscribe to on opening and collect in _compositeDisposable.
 * Views keep a running tween in a member, so that starting a new one can first stop the old one.
 */
#include "ui/overlays/gameplay_overlays.h"

#include <algorithm>
#include <cstdio>

#include "characters/kit/q_health_controller.h"
#include "climb/variants/tsunami.h"
#include "foundation/panels/screen_slot.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/texts.h"
#include "ui/widgets/ui_streams.h"

namespace Kordel::Script::UI::View::Base {

// Changes only the group's alpha. The panel stays open and its objects stay active, and without a
// canvas group the call does nothing.
void TransparentReactivePanel::SetAlpha(float alpha) {
  if (auto* group = _canvasGroup.Get()) group->SetAlpha(alpha);
}

}  // namespace Kordel::Script::UI::View::Base

namespace Kordel::Script::UI::View::Overlay {

using platform::reactive::Unit;
using Clicks = platform::reactive::Observable<Unit>;

namespace {
// A missing button gives a stream that never emits, so callers can subscribe without a null check.
Clicks ClicksOf(const FeelButtonRef& button) {
  return button ? button->OnClick.AsObservable() : platform::reactive::Never<Unit>();
}
void Activate(const platform::Ref<platform::GameObject>& object, bool active) {
  if (auto* alive = object.Get()) alive->SetActive(active);
}
// Writes the number without padding, so 7 appears as "7".
void WriteNumber(const ShadowedTextRef& text, int value) {
  if (auto* alive = text.Get()) alive->SetText(std::to_string(value));
}
}  // namespace

// ---- Boss bar -----------------------------------------------------------------------------------

void BossHealthOverlay::Initialize(float maxHealth, bool fillImmediately) {
  if (auto* bar = _bossHealthSlider.Get()) bar->Initialize(maxHealth, fillImmediately);
}
void BossHealthOverlay::SetHealth(float value) {
  if (auto* bar = _bossHealthSlider.Get()) bar->SetHealth(value);
}
void BossHealthOverlay::SetHealthBarColor(platform::Color color) {
  if (auto* bar = _bossHealthSlider.Get()) bar->SetColor(color);
}
void BossHealthOverlay::OnOpen() {
  // Moved to the back before the base opens the panel, so the order is already right when the
  // base's opening code runs.
  GetTransform().SetAsFirstSibling();
  ReactivePanelBase::OnOpen();
}
void BossHealthOverlay::OnClose() {
  ReactivePanelBase::OnClose();
  // Disposed last, so the base's closing code still runs with the bar intact.
  if (auto* bar = _bossHealthSlider.Get()) bar->Dispose();
}

// ---- Checkpoint progress ------------------------------------------------------------------------

std::string CheckpointProgressOverlay::StatusText(int current, int max) {
  // The order of the tests matters. With a max of 10, a current of 10 is finished, 9 is one more,
  // and 3 falls through to "03/10". With a max of 0, a current of 0 counts as finished.
  if (current >= max) return "Finished!";
  if (current == max - 1) return "One more!";
  // Large enough for any two ints: 11 characters each with sign, one slash and the terminator make
  // 24.
  char text[24];
  std::snprintf(text, sizeof text, "%02d/%02d", current, max);
  return text;
}

void CheckpointProgressOverlay::Initialize(int maxCheckpoint, int currentCheckpoint, const std::string& icon,
                                           bool useEmotionIcon) {
  // Has to come before the clamp, because std::clamp is undefined when the upper bound lies below
  // the lower one. Returning here leaves the earlier values and widgets as they were.
  if (maxCheckpoint < 0) {
    platform::Log::Error("Max checkpoint is less than 0");
    return;
  }
  _maxValue = maxCheckpoint;
  // With a max of 10, 12 becomes 10 and -1 becomes 0.
  _currentValue = std::clamp(currentCheckpoint, 0, maxCheckpoint);
  if (auto* bar = _progressBar.Get()) {
    // The range is set before the value, so the new value is not written against the previous
    // maximum.
    bar->SetMaxValue(static_cast<float>(_maxValue));
    bar->SetValue(static_cast<float>(_currentValue));
  }
  if (auto* status = _statusText.Get()) status->SetText(StatusText(_currentValue, _maxValue));
  // A hidden image keeps its old sprite, since the sprite is assigned only when shown. Capturing
  // the icon by reference works because the lambda is used only within this call.
  auto show = [&icon](const platform::Ref<platform::ui::Image>& image, bool shown) {
    if (auto* alive = image.Get()) {
      alive->GetGameObject().SetActive(shown);
      if (shown) alive->sprite = icon;
    }
  };
  const bool hasIcon = !icon.empty();
  // At most one of the two images is shown, and an empty icon hides both.
  show(_emoteRewardIcon, hasIcon && useEmotionIcon);
  show(_skinRewardIcon, hasIcon && !useEmotionIcon);
}

void CheckpointProgressOverlay::SetValue(int currentCheckpoint) {
  // Stored before the reveal starts, because AnimateContent and UseExtendedHold read the field and
  // take no argument. Before Initialize the maximum is 0, so any input becomes 0.
  _currentValue = std::clamp(currentCheckpoint, 0, _maxValue);
  PlayReveal();
}

platform::Routine CheckpointProgressOverlay::AnimateContent() {
  // The text jumps to the new state at once, while the bar takes _fillDuration to catch up.
  if (auto* status = _statusText.Get()) status->SetText(StatusText(_currentValue, _maxValue));
  // Without this, an unfinished fill and the new one would both drive the same slider.
  _fillTween.Kill();
  if (auto* bar = _progressBar.Get()) {
    _fillTween = platform::tween::ValueTo(*bar, static_cast<float>(_currentValue), _fillDuration)
                     .SetEase(platform::tween::Ease::Linear);
    // Awaits a copy of the handle, because a later reveal can overwrite _fillTween while this
    // routine is suspended.
    platform::tween::Tween fill = _fillTween;
    co_await fill.AwaitCompletion();
  } else {
    // With no bar there is no tween to wait for, so the routine waits for a single frame.
    co_await platform::NextFrame{};
  }
}

// ---- Colour run and tsunami ----------------------------------------------------------------------

void ColorRunOverlay::ShowInfo() { Activate(_infoPanel, true); }
void ColorRunOverlay::HideInfo() { Activate(_infoPanel, false); }
void ColorRunOverlay::SetTime(int seconds) { WriteNumber(_time, seconds); }
void ColorRunOverlay::SetColor(platform::Color color) {
  if (auto* image = _color.Get()) image->color = color;
}

void TsunamiOverlay::SendTsunamiInfo(const std::string& info) {
  if (auto* text = _infoText.Get()) text->SetText(info);
}
void TsunamiOverlay::ShowInfo() { Activate(_infoPanel, true); }
void TsunamiOverlay::HideInfo() { Activate(_infoPanel, false); }
void TsunamiOverlay::SetTime(int seconds) { WriteNumber(_time, seconds); }

// ---- Small overlays -----------------------------------------------------------------------------

Clicks FerrisWheelOverlay::OnThrowButtonClick() const { return ClicksOf(_throwButton); }
// This is a plain platform::ui::Button, which ClicksOf does not accept, so the fallback for a
// missing button is repeated here.
Clicks MapOverviewOverlay::OnSkipButtonClick() const {
  return _skipButton ? UI::View::Component::OnClickAsObservable(*_skipButton) : platform::reactive::Never<Unit>();
}
Clicks SkipLocationOverlay::OnCloseClick() const { return ClicksOf(_closeBtn); }
Clicks SkipLocationOverlay::OnSkipClick() const { return ClicksOf(_skipBtn); }

// Returns the overlay itself so that the setters can be chained. A missing widget is skipped and
// the chain goes on.
TutorialOverlay& TutorialOverlay::SetHeader(const std::string& header) {
  if (auto* text = _header.Get()) text->SetText(header);
  return *this;
}
TutorialOverlay& TutorialOverlay::SetTutorialText(const std::string& words) {
  if (auto* text = _tutorialText.Get()) text->SetText(words);
  return *this;
}
TutorialOverlay& TutorialOverlay::SetTutorialImage(const std::string& image) {
  if (auto* alive = _tutorialImage.Get()) alive->sprite = image;
  return *this;
}
Clicks TutorialOverlay::OnCloseButtonClick() const { return ClicksOf(_closeButton); }

void TutorialOverlay::OnOpen() {
  ReactivePanelBase::OnOpen();
  _openAnimationTween.Kill();
  if (auto* content = _content.Get()) {
    // Set to zero on each opening, since an earlier opening leaves the body at full scale with
    // nothing left to grow.
    content->SetLocalScale({0, 0, 0});
    _openAnimationTween =
        platform::tween::Scale(*content, 1.0f, _animationDuration).SetEase(platform::tween::Ease::OutBack);
  }
}

void TutorialOverlay::OnClose() {
  // Stopped before the base closes the panel, so the body is no longer being scaled while closing
  // runs.
  _openAnimationTween.Kill();
  ReactivePanelBase::OnClose();
}

void FadeOverlay::FadeInAnimation(float duration) {
  _animationTween.Kill();
  auto* background = _darkBackground.Get();
  if (!background) return;
  background->color = _fadeInStartColor;
  // The callback captures this overlay, so the tween must not outlive it. OnClose and OnDestroy
  // both kill it for that reason.
  _animationTween = platform::tween::FadeTo(*background, 1.0f, duration).OnComplete([this] { FadeInComplete.Execute(); });
}

void FadeOverlay::FadeOutAnimation(float duration) {
  _animationTween.Kill();
  // Without a background no tween starts, and FadeOutComplete is not raised by this call.
  auto* background = _darkBackground.Get();
  if (!background) return;
  background->color = _fadeOutStartColor;
  _animationTween =
      platform::tween::FadeTo(*background, 0.0f, duration).OnComplete([this] { FadeOutComplete.Execute(); });
}

void FadeOverlay::OnClose() {
  KillAnimation();
  ReactivePanelBase::OnClose();
}

}  // namespace Kordel::Script::UI::View::Overlay

namespace Kordel::Script::UI::Controller {

using platform::reactive::Unit;

// ---- Boss bar -----------------------------------------------------------------------------------

void BossHealthOverlayController::RemoveListener() {
  // The component may already be gone, in which case only the stored id is cleared. Since 0 means
  // no listener, a second call does nothing.
  if (auto* health = _healthController.Get(); health && _listener) health->onChangeHealth.RemoveListener(_listener);
  _listener = 0;
}

void BossHealthOverlayController::SetHealth(Pelorn::qCharacterController::qHealthController& health,
                                            bool fillImmediately) {
  // A second call while open must not leave the first listener behind.
  RemoveListener();
  _healthController = platform::Ref<Pelorn::qCharacterController::qHealthController>(&health);
  // The current health is passed where Initialize takes the maximum: a component standing at 80
  // sets the bar up with 80. This comes before the listener is added, so the first change meets a
  // bar that is already set up.
  Panel().Initialize(health.currentHealth(), fillImmediately);
  _listener = health.onChangeHealth.AddListener([this](float value) { UpdateHealth(value); });
}

// Adds no listener. A caller using this overload reports later changes through UpdateHealth.
void BossHealthOverlayController::SetHealth(float value, bool fillImmediately) {
  Panel().Initialize(value, fillImmediately);
}

void BossHealthOverlayController::OnClosePanel() {
  // Detached first, so health changes no longer reach the panel once the base starts closing it.
  RemoveListener();
  ReactivePanelControllerBase::OnClosePanel();
}

// ---- Colour run and tsunami ----------------------------------------------------------------------

namespace {
// Invisible while a chest window is open; `onChest` hears true on open and false on close.
std::shared_ptr<Corvane::PanelManager::IPanelController> FollowChestWindow(
    Corvane::PanelManager::IPanelManager* panels, platform::reactive::CompositeDisposable& into,
    std::function<void(bool)> onChest) {
  auto chest = Corvane::PanelManager::ScreenSlot<IChestWindowEvents>::Load(panels, "[InGameOverlay]", "chest window");
  // Without a chest window nothing is subscribed, and the overlay just keeps its alpha.
  if (!chest) return nullptr;
  // Both lambdas copy onChest, because the subscriptions outlive this call.
  into.Add(chest->OnOpenChest().Subscribe([onChest](Unit) { onChest(true); }));
  into.Add(chest->OnCloseChest().Subscribe([onChest](Unit) { onChest(false); }));
  // The caller stores this pointer, which keeps the chest controller alive while its events are
  // being followed.
  return chest.controller;
}
}  // namespace

void ColorRunOverlayController::OnOpenPanel() {
  ReactivePanelControllerBase::OnOpenPanel();
  _chestPanel = FollowChestWindow(GetPanelManager(), _compositeDisposable,
                                  [this](bool open) { Panel().SetAlpha(open ? 0.0f : 1.0f); });
}

TsunamiOverlayController::TsunamiOverlayController(View::Overlay::TsunamiOverlay& view)
    : ReactivePanelControllerBase(view) {
  // Hidden here and again on closing, so an opening begins without the info panel unless ShowInfo
  // was called in between.
  view.HideInfo();
}

void TsunamiOverlayController::OnOpenPanel() {
  ReactivePanelControllerBase::OnOpenPanel();
  _chestPanel = FollowChestWindow(GetPanelManager(), _compositeDisposable, [this](bool open) {
    Panel().SetAlpha(open ? 0.0f : 1.0f);
    // Checked on each event, not when subscribing, so the generator can be set after the overlay
    // has opened. The flag is true while the chest is open and goes back to false when it closes.
    if (_tsunamiGenerator) _tsunamiGenerator->SetWaveIgnorePlayer(open);
  });
}

void TsunamiOverlayController::OnClosePanel() {
  ReactivePanelControllerBase::OnClosePanel();
  Panel().HideInfo();
}

// ---- Small overlays -----------------------------------------------------------------------------

platform::reactive::Observable<Unit> FreeFallOverlayController::OnLeftButtonClick() const {
  // The button is looked up at the time of this call, so the stream belongs to the button the view
  // holds then.
  auto* button = Panel()._leftButton.Get();
  return button ? button->OnClick.AsObservable() : platform::reactive::Never<Unit>();
}

platform::reactive::Observable<Unit> FreeFallOverlayController::OnRightButtonClick() const {
  auto* button = Panel()._rightButton.Get();
  return button ? button->OnClick.AsObservable() : platform::reactive::Never<Unit>();
}

void MapOverviewOverlayController::OnOpenPanel() {
  ReactivePanelControllerBase::OnOpenPanel();
  _compositeDisposable.Add(Panel().OnSkipButtonClick().Subscribe([this](Unit) {
    // Read at the moment of the click, so the callback can be set or replaced after opening. An
    // empty one is ignored.
    if (_skipCallback) _skipCallback();
  }));
}

void SkipLocationOverlayController::OnOpen() {
  ReactivePanelControllerBase::OnOpen();
  View::Overlay::SkipLocationOverlay& view = Panel();
  _compositeDisposable.Add(view.OnCloseClick().Subscribe([this](Unit) {
    // Close() comes first here and in the skip handler, so listeners of the command run after the
    // overlay was told to close.
    Close();
    _onSkipClick.Execute(false);
  }));
  _compositeDisposable.Add(view.OnSkipClick().Subscribe([this](Unit) {
    Close();
    _onSkipClick.Execute(true);
  }));
}

void TutorialOverlayController::OnOpenPanel() {
  ReactivePanelControllerBase::OnOpenPanel();
  View::Overlay::TutorialOverlay& view = Panel();
  // The config is read only on opening, so it has to be set before that. Without one the view
  // keeps the texts and image it already has.
  if (_tutorialTextConfig)
    view.SetHeader(_tutorialTextConfig->Header())
        .SetTutorialText(_tutorialTextConfig->TutorialText())
        .SetTutorialImage(_tutorialTextConfig->TutorialImage());
  _compositeDisposable.Add(view.OnCloseButtonClick().Subscribe([this](Unit) { Close(); }));
}

}  // namespace Kordel::Script::UI::Controller
