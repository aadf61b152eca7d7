#include "foundation/loading/loading_overlay.h"

#include <cmath>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace Kordel::Script::UI::View {

using platform::tween::Tween;
using platform::tween::UpdateMode;

std::string LoadingOverlay::ProgressText(float value) {
  // A float step like 0.07f is a hair above 7 %; the tolerance keeps it at 7.
  double percent = static_cast<double>(value) * 100.0;
  int shown = static_cast<int>(std::ceil(percent - 1e-5));
  if (shown < 0) shown = 0;
  return std::to_string(shown) + "%";
}

void LoadingOverlay::ResetProgress() {
  _progressTween.Kill();
  if (_progressBar) _progressBar->SetValue(0);
  if (_progressText) _progressText->SetText("0%");
}

void LoadingOverlay::SetProgressGroupAlpha(float alpha) {
  if (_progressGroup) _progressGroup->SetAlpha(alpha);
}

void LoadingOverlay::StopFade() {
  // Cleared first: completing the old fade may close the screen, which stops the fade again.
  Tween running = std::exchange(_fadeSequence, Tween{});
  running.Kill(true);
}

Tween LoadingOverlay::Dip(float contentFrom, float firstDuration, float contentAtMiddle, float secondDuration,
                          std::function<void()> callback, platform::reactive::ReactiveCommand<>& done) {
  StopFade();
  if (_contentGroup) _contentGroup->SetAlpha(contentFrom);
  if (_dimmerGroup) _dimmerGroup->SetAlpha(0);
  Tween sequence = Tween::Sequence();
  if (_dimmerGroup) {
    sequence.Append(platform::tween::FadeTo(*_dimmerGroup, 1, firstDuration));
  } else {
    sequence.AppendInterval(firstDuration);
  }
  sequence.AppendCallback([content = _contentGroup, contentAtMiddle] {
    if (content) content->SetAlpha(contentAtMiddle);
  });
  if (_dimmerGroup) {
    sequence.Append(platform::tween::FadeTo(*_dimmerGroup, 0, secondDuration));
  } else {
    sequence.AppendInterval(secondDuration);
  }
  sequence.SetUpdate(UpdateMode::Unscaled)
      .SetLink(GetGameObject())
      .OnComplete([callback = std::move(callback), &done] {
        if (callback) callback();
        done.Execute();
      });
  _fadeSequence = sequence;
  return sequence;
}

Tween LoadingOverlay::FadeIn(std::function<void()> callback) {
  return Dip(0, _dimmerFadeDuration, 1, _contentFadeDuration, std::move(callback), FadeInComplete);
}

Tween LoadingOverlay::FadeOut(std::function<void()> callback) {
  return Dip(1, _contentFadeDuration, 0, _dimmerFadeDuration, std::move(callback), FadeOutComplete);
}

Tween LoadingOverlay::FadeInProgressGroup(float duration) {
  if (std::fabs(duration - (-1.0f)) <= 1e-6f) duration = _progressFadeDuration;
  if (!_progressGroup) return Tween::DelayedCall(duration > 0 ? duration : 0, [] {}, true);
  return platform::tween::FadeTo(*_progressGroup, 1, duration > 0 ? duration : 0)
      .SetEase(platform::tween::Ease::Linear)
      .SetUpdate(UpdateMode::Unscaled)
      .SetLink(GetGameObject());
}

Tween LoadingOverlay::SetProgress(float value, float duration) {
  _progressTween.Kill();
  if (duration <= 0) duration = _progressDuration;
  if (!_progressBar) return Tween::DelayedCall(duration, [] {}, true);
  _progressTween = platform::tween::ValueTo(*_progressBar, value, duration)
                       .SetEase(platform::tween::Ease::OutQuad)
                       .SetUpdate(UpdateMode::Unscaled)
                       .SetLink(GetGameObject())
                       .OnUpdate([this] {
                         if (_progressText && _progressBar) _progressText->SetText(ProgressText(_progressBar->Value()));
                       })
                       .OnComplete([this] { ProgressCompleted.Execute(); });
  return _progressTween;
}

void LoadingOverlay::OnOpen() {
  ReactivePanelBase::OnOpen();
  ResetProgress();
}

void LoadingOverlay::OnClose() {
  ReactivePanelBase::OnClose();
  StopFade();
  _progressTween.Kill();
}

}  // namespace Kordel::Script::UI::View

namespace Kordel::Script::UI::Controller {

void LoadingOverlayController::OpenWithAnimation() {
  Open();
  Panel().FadeIn();
}

platform::tween::Tween LoadingOverlayController::CloseWithAnimation() {
  return Panel().FadeOut([this] { Close(); });
}

void LoadingOverlayController::OnOpenPanel() {
  if (_isOpen) return;
  _isOpen = true;
  ReactivePanelControllerBase::OnOpenPanel();
  _compositeDisposable.Add(Panel().FadeOutComplete.Subscribe([this](auto) { Close(); }));
  Panel().FadeIn();
}

void LoadingOverlayController::OnClosePanel() {
  _isOpen = false;
  ReactivePanelControllerBase::OnClosePanel();
}

}  // namespace Kordel::Script::UI::Controller
