#pragma once

#include "foundation/panels/reactive_panel_base.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/reactive/subject.h"
#include "platform/reactive/unit.h"
#include "platform/tween/tween.h"

namespace platform::ui {
class CanvasGroup;
}

namespace Kordel::Script::UI::View::Base {

// An overlay that stays transparent when opened and shows itself on PlayReveal: fade in,
// animate, hold, fade out. Fades run on unscaled time, the hold on game time.
class ProgressRevealPanelBase : public ReactivePanelBase {
 public:
  platform::Ref<platform::ui::CanvasGroup> _canvasGroup;
  float _fadeInDuration = 0.6f;
  float _holdDuration = 3.0f;
  float _extendedHoldDuration = 0.5f;

  // Restarts a running reveal from its fade-in.
  void PlayReveal();
  platform::reactive::Observable<platform::reactive::Unit> RevealCompleted() const {
    return _revealCompleted.AsObservable();
  }

  void OnOpen() override;

 protected:
  virtual platform::Routine AnimateContent();
  virtual bool UseExtendedHold() const { return false; }

 private:
  platform::Routine Reveal();
  platform::tween::Tween FadeTo(float alpha);

  platform::tween::Tween _fadeTween;
  platform::RoutineHandle _revealRoutine;
  platform::reactive::Subject<platform::reactive::Unit> _revealCompleted;
};

}  // namespace Kordel::Script::UI::View::Base
