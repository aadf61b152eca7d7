/*
 * Points a hand at a map card and repeats a tapping motion until it is hidden. Show lifts the card
 * with a canvas of its own, fades the group in and starts the loop when the fade ends; Hide undoes
 * these steps and switches the object off after fading out. Both share _fadeTween, so a new call
 * replaces the fade of the previous one. Init must activate the object before Show, which does not
 * do so itself.
 */
#include "ui/views/tutorial_pointer.h"

#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/ui_tweens.h"
#include "ui/views/map_views.h"

namespace Kordel::Script::UI::View::Component {

namespace tw = platform::tween;

void TutorialPointer::Init() { GetGameObject().SetActive(true); }

void TutorialPointer::Show(Map::MapViewItem& card, std::function<void()> callback) {
  if (!_canvasGroup) return;
  // A repeated Show must first take the canvas off the card lifted before.
  RemoveCardCanvas();
  auto& canvas = card.GetGameObject().AddComponent<platform::ui::Canvas>();
  // A nested canvas follows its parent's order unless it overrides sorting, so sortingOrder needs
  // this flag.
  canvas.overrideSorting = true;
  canvas.sortingOrder = 2;
  _mapCanvas = canvas;
  if (_pointer) _pointer->SetPosition(card.GetTransform().Position());

  RemoveBackgroundClick();
  if (_backgroundgButton && callback) _backgroundClick = _backgroundgButton->onClick.Add(std::move(callback));

  // A pointer hidden before takes hits again.
  _canvasGroup->blocksRaycasts = true;
  _canvasGroup->interactable = true;
  // Without this, a fade-out still running would switch the object off after it was shown again.
  _fadeTween.Kill();
  _fadeTween = tw::FadeTo(*_canvasGroup, 1, _appearDuration).OnComplete([this] { StartClickLoop(); });
}

void TutorialPointer::StartClickLoop() {
  // Restores the saved pose first, so a restart does not record a half-pressed hand as the resting
  // one.
  StopClickLoop();
  if (!_pointer) return;
  platform::Transform& pointer = *_pointer;
  _initScale = pointer.LocalScale();
  _initRotation = pointer.LocalRotation();
  _clickPoseSaved = true;
  // With the defaults the hand presses for 0.5 s, returns for 0.5 s and rests for 0.7 s, a cycle
  // of 1.7 s.
  const float half = _clickAnimationDuration / 2;
  _clickAnimationSequence = tw::Tween::Sequence()
                                .Append(tw::Scale(pointer, _clickScaleAmount, half))
                                .Join(tw::LocalRotate(pointer, {0, 0, _clickRotateAmount}, half))
                                .Append(tw::Scale(pointer, 1.0f, half))
                                .Join(tw::LocalRotate(pointer, {0, 0, 0}, half))
                                .AppendInterval(_clickIntervalDuration)
                                .SetLoops(-1)
                                .SetLink(GetGameObject());
}

void TutorialPointer::StopClickLoop() {
  _clickAnimationSequence.Kill();
  // The flag keeps the default scale and rotation from being written to a hand whose pose was not
  // saved yet.
  if (_clickPoseSaved && _pointer) {
    _pointer->SetLocalScale(_initScale);
    _pointer->SetLocalRotation(_initRotation);
  }
  _clickPoseSaved = false;
}

void TutorialPointer::Hide() {
  if (_canvasGroup) {
    // Input is released at once, not after the fade, so the fading overlay does not block taps.
    _canvasGroup->blocksRaycasts = false;
    _canvasGroup->interactable = false;
  }
  StopClickLoop();
  RemoveCardCanvas();
  RemoveBackgroundClick();
  // Ending a fade-in here also keeps its completion from starting the click loop again.
  _fadeTween.Kill();
  if (!_canvasGroup) {
    GetGameObject().SetActive(false);
    return;
  }
  _fadeTween = tw::FadeTo(*_canvasGroup, 0, _appearDuration).OnComplete([this] { GetGameObject().SetActive(false); });
}

void TutorialPointer::RemoveCardCanvas() {
  // Destroys the added canvas component, not the card itself.
  if (_mapCanvas) platform::Object::Destroy(*_mapCanvas);
  _mapCanvas.Reset();
}

void TutorialPointer::RemoveBackgroundClick() {
  if (_backgroundgButton && _backgroundClick) _backgroundgButton->onClick.Remove(_backgroundClick);
  _backgroundClick = {};
}

void TutorialPointer::OnDestroy() {
  _fadeTween.Kill();
  _clickAnimationSequence.Kill();
  RemoveCardCanvas();
  RemoveBackgroundClick();
}

}  // namespace Kordel::Script::UI::View::Component
