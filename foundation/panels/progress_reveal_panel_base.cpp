#include "foundation/panels/progress_reveal_panel_base.h"

#include "platform/engine/game_object.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas.h"

namespace Kordel::Script::UI::View::Base {

void ProgressRevealPanelBase::OnOpen() {
  ReactivePanelBase::OnOpen();
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
}

void ProgressRevealPanelBase::PlayReveal() {
  _revealRoutine.Stop();
  _revealRoutine = StartRoutine(Reveal());
}

platform::Routine ProgressRevealPanelBase::AnimateContent() { co_await platform::NextFrame{}; }

platform::tween::Tween ProgressRevealPanelBase::FadeTo(float alpha) {
  _fadeTween.Kill();
  if (!_canvasGroup) return {};
  _fadeTween = platform::tween::FadeTo(*_canvasGroup, alpha, _fadeInDuration)
                   .SetEase(platform::tween::Ease::Linear)
                   .SetUpdate(platform::tween::UpdateMode::Unscaled)
                   .SetLink(GetGameObject());
  return _fadeTween;
}

platform::Routine ProgressRevealPanelBase::Reveal() {
  platform::tween::Tween in = FadeTo(1);
  if (in.IsValid()) co_await in.AwaitCompletion();
  co_await AnimateContent();
  co_await platform::WaitForSeconds{UseExtendedHold() ? _extendedHoldDuration : _holdDuration};
  platform::tween::Tween out = FadeTo(0);
  if (out.IsValid()) co_await out.AwaitCompletion();
  _revealCompleted.OnNext(platform::reactive::Unit{});
}

}  // namespace Kordel::Script::UI::View::Base
