/*
 * Fills the result rows of a finished run, reveals them one by one and then lets their particle
 * emitters play together. The viewer drives the rows: a revealed row runs its scale sequence, the
 * end of that sequence opens the next row, and after the last one the viewer fires its own
 * command. _chain holds the subscriptions that link these steps, so clearing it stops the
 * progress.
 */
#include "ui/views/result_views.h"

#include <memory>

#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "ui/widgets/texts.h"
#include "ui/widgets/ui_streams.h"

namespace Kordel::Script::UI::View::Component {

namespace tw = platform::tween;
using platform::reactive::Observable;
using platform::reactive::Unit;
using platform::ui::UIParticleEffect;

namespace {
// An emitter that is hidden or has no particles never reports its last one.
bool CanPlay(const UIParticleEffect* emitter) { return emitter && emitter->IsActiveAndEnabled() && emitter->count > 0; }
}  // namespace

ResultOnCompleteSessionView& ResultOnCompleteSessionView::SetType(Data::ProgressCollectableItemType type) {
  // The first matching pair wins, so a later duplicate has no effect; a type without a pair leaves
  // both sprites as they were.
  const auto* entry = Provider::FindFirst(_progressCollectableItemTypeOnSpriteProvider,
                                          &Provider::ProgressCollectableItemTypeOnSpriteProvider::Type, type);
  if (!entry) return *this;
  if (_resultImage) _resultImage->sprite = entry->Sprite;
  if (_particle) _particle->sprite = entry->Sprite;
  return *this;
}

ResultOnCompleteSessionView& ResultOnCompleteSessionView::SetValue(int value) {
  if (_resultText) _resultText->SetText(std::to_string(value));
  return *this;
}

ResultOnCompleteSessionView& ResultOnCompleteSessionView::ActivateObject(bool active) {
  GetGameObject().SetActive(active);
  return *this;
}

void ResultOnCompleteSessionView::ScaleAnimation() {
  // A sequence still running would compete with the new one for the same scale.
  _scaleSequence.Kill();
  platform::Transform& self = GetTransform();
  // The steps run in turn: with 0.25 s each, a row grows to 1.2, dips to 0.9 and settles at 1.0
  // after 0.75 s.
  _scaleSequence = tw::Tween::Sequence()
                       .Append(tw::Scale(self, 1.2f, _animationDuration))
                       .Append(tw::Scale(self, 0.9f, _animationDuration))
                       .Append(tw::Scale(self, 1.0f, _animationDuration))
                       .OnComplete([this] { OnAnimationComplete.Execute(); })
                       .SetLink(GetGameObject());
}

void ResultOnCompleteSessionView::StopAnimation() { _scaleSequence.Kill(); }

void ResultOnCompleteSessionView::PlayParticle() {
  if (_particle) _particle->Play();
}

void ResultOnCompleteSessionView::SetParticleTarget(platform::Transform& target) {
  if (_particle) _particle->attractor = &target;
}

Observable<Unit> ResultOnCompleteSessionView::OnFirstParticleFinished() const {
  // An empty stream delivers no value, so a caller that counts arrivals must leave such a row out,
  // as PlayParticleAnimation does.
  if (!_particle) return platform::reactive::Empty<Unit>();
  return EventAsObservable(*_particle, &UIParticleEffect::onFirstParticleArrived);
}

Observable<Unit> ResultOnCompleteSessionView::OnLastParticleFinished() const {
  if (!_particle) return platform::reactive::Empty<Unit>();
  return EventAsObservable(*_particle, &UIParticleEffect::onLastParticleArrived);
}

ResultOnCompleteSessionView* ResultOnCompleteSessionViewer::CreateBonus() {
  return _bonusTemplate ? CreateFrom(*_bonusTemplate) : nullptr;
}

void ResultOnCompleteSessionViewer::ActiveObjectAnimation() {
  _chain.Clear();
  // Destroyed rows go first, because Reveal ends without firing the command when it meets one.
  std::erase_if(_viewItems, [](const platform::Ref<ResultOnCompleteSessionView>& view) { return !view; });
  // Without rows the command fires inside this call, so listeners must subscribe beforehand.
  if (_viewItems.empty()) {
    ActivateAnimationCompleteCommand.Execute();
    return;
  }
  Reveal(0);
}

void ResultOnCompleteSessionViewer::Reveal(std::size_t index) {
  ResultOnCompleteSessionView* view = index < _viewItems.size() ? _viewItems[index].Get() : nullptr;
  if (!view) return;
  // Subscribed before the animation starts; Take(1) keeps a later replay of this row from
  // advancing the chain again.
  _chain.Add(view->OnAnimationComplete.AsObservable().Take(1).Subscribe([this, index](Unit) {
    if (index + 1 < _viewItems.size())
      Reveal(index + 1);
    else
      ActivateAnimationCompleteCommand.Execute();
  }));
  view->ActivateObject(true).ScaleAnimation();
}

void ResultOnCompleteSessionViewer::PlayParticleAnimation() {
  // Rows whose emitter cannot play have nothing to wait for.
  auto waiting = std::make_shared<int>(0);
  // Subscribing and counting finish before an emitter starts, so an early arrival cannot bring the
  // count to 0 too soon.
  for (auto& view : _viewItems) {
    if (!view || !CanPlay(view->ParticleEffect())) continue;
    ++*waiting;
    _chain.Add(view->OnLastParticleFinished().Take(1).Subscribe([this, waiting](Unit) {
      if (--*waiting == 0) ParticleAnimationCompleteCommand.Execute();
    }));
  }
  if (*waiting == 0) {
    ParticleAnimationCompleteCommand.Execute();
    return;
  }
  for (auto& view : _viewItems)
    if (view) view->PlayParticle();
}

void ResultOnCompleteSessionViewer::StopAnimation() {
  // The links go before the sequences are killed, so nothing can open the next row; rows already
  // revealed stay visible.
  _chain.Clear();
  for (auto& view : _viewItems)
    if (view) view->StopAnimation();
}

}  // namespace Kordel::Script::UI::View::Component
