/*
 * Declares a result row and the viewer that owns the order in which rows appear. The row offers
 * chainable setters and reports the end of its scaling and of its particles; the viewer listens to
 * these reports and turns them into two commands for the whole list. Its user calls
 * ActiveObjectAnimation first and PlayParticleAnimation once the rows are active, since a hidden
 * emitter is not waited for.
 */
#pragma once

#include <vector>

#include "foundation/account/account_data.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/reactive_command.h"
#include "platform/reactive/unit.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_particle_effect.h"
#include "ui/items/items_viewer.h"
#include "ui/items/providers.h"

namespace Kordel::Script::UI::View::Component::Texts {
class ShadowedText;
}

namespace Kordel::Script::UI::View::Component {

// One row of what a run added (stars, checkpoints, chests, the bonus), with its fly-in.
class ResultOnCompleteSessionView : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Image> _resultImage;
  platform::Ref<Texts::ShadowedText> _resultText;
  // Searched from the front, so order matters when a type occurs twice.
  std::vector<Provider::ProgressCollectableItemTypeOnSpriteProvider> _progressCollectableItemTypeOnSpriteProvider;
  // Seconds for one of the three scale steps, so a row takes three times this value.
  float _animationDuration = 0.25f;
  platform::Ref<platform::ui::UIParticleEffect> _particle;
  platform::reactive::ReactiveCommand<> OnAnimationComplete;

  ResultOnCompleteSessionView& SetType(Data::ProgressCollectableItemType type);
  ResultOnCompleteSessionView& SetValue(int value);
  ResultOnCompleteSessionView& ActivateObject(bool active);
  void ScaleAnimation();
  void StopAnimation();
  void PlayParticle();
  void SetParticleTarget(platform::Transform& target);
  // Null when the row has no emitter.
  platform::ui::UIParticleEffect* ParticleEffect() const { return _particle.Get(); }
  // Empty without an emitter.
  platform::reactive::Observable<platform::reactive::Unit> OnFirstParticleFinished() const;
  platform::reactive::Observable<platform::reactive::Unit> OnLastParticleFinished() const;

  // The sequence's completion handler captures this row, so it must not outlive it.
  void OnDestroy() override { StopAnimation(); }

 private:
  platform::tween::Tween _scaleSequence;
};

// The rows of the result window, revealed one after another.
class ResultOnCompleteSessionViewer : public Viewers::ItemsViewerUI<ResultOnCompleteSessionView> {
 public:
  platform::Ref<ResultOnCompleteSessionView> _bonusTemplate;
  // Fires when the last row has finished scaling, or at once when there are no rows.
  platform::reactive::ReactiveCommand<> ActivateAnimationCompleteCommand;
  // Every row's last coin has landed.
  platform::reactive::ReactiveCommand<> ParticleAnimationCompleteCommand;

  // Returns null without a bonus template; otherwise the new row joins the others and is revealed
  // in its turn.
  ResultOnCompleteSessionView* CreateBonus();
  void ActiveObjectAnimation();
  void PlayParticleAnimation();
  void StopAnimation();

  void OnDestroy() override { _chain.Clear(); }

 private:
  void Reveal(std::size_t index);
  // Holds subscriptions that capture the viewer, which is why OnDestroy clears it.
  platform::reactive::CompositeDisposable _chain;
};

}  // namespace Kordel::Script::UI::View::Component
