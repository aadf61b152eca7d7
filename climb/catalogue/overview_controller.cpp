/*
 * Flies a camera along a dolly path, then hands the view back to the third-person camera. A scene
 * load and a direct Play both go through PlayRoutine, which starts a tween and returns at once;
 * the tween then moves the dolly by itself. Its end and a skip meet in SwitchCameras, which swaps
 * the cameras and signals completion half a second later.
 */
#include "climb/catalogue/overview_controller.h"

#include "characters/kit/q_third_person_camera.h"
#include "platform/engine/game_object.h"
#include "services/analytics/analytics_manager.h"

namespace Kordel::Script::Core::Ascendo {

namespace {
platform::GameObject* ThirdPersonCameraObject() {
  auto* camera = Pelorn::qCamera::qThirdPersonCamera::instance();
  return camera ? &camera->GetGameObject() : nullptr;
}
}  // namespace

// Waits for the start of the flight, about one frame, and not for its _duration.
platform::Routine OverviewController::WaitUntilRequirementMet() { co_await PlayRoutine(); }

void OverviewController::Play() {
  _playStarted = true;
  _playRoutine = StartRoutine(PlayRoutine());
}

platform::Routine OverviewController::PlayRoutine() {
  co_await platform::EndOfFrame{};
  if (auto* thirdPerson = ThirdPersonCameraObject()) thirdPerson->SetActive(false);
  platform::Ref<platform::camera::TrackedDolly> dolly;
  if (_camera) dolly = platform::Ref<platform::camera::TrackedDolly>(_camera->GetComponent<platform::camera::TrackedDolly>());
  // Ends an earlier flight first, so that two tweens never write the same path position.
  _overviewTween.Kill();
  _overviewTween = platform::tween::Tween::To(0.0f, 1.0f, _duration,
                                              [dolly](float value) {
                                                // The position runs evenly from 0 to 1: with the
                                                // default 20 seconds it is 0.5 after 10. The
                                                // reference is tested at each step because the dolly
                                                // may be gone before the flight ends.
                                                if (dolly) dolly->pathPosition = value;
                                              })
                       .SetEase(platform::tween::Ease::Linear)
                       .SetLink(GetGameObject())
                       .OnComplete([this] { SwitchCameras(); });
}

void OverviewController::SkipOverview() {
  // Needed when the skip comes before the end of the frame: the routine would otherwise wake up
  // and start the flight after it was skipped.
  if (_playStarted) StopRoutine(_playRoutine);
  if (_overviewTween.IsActive()) _overviewTween.Kill();
  SwitchCameras();
  if (auto* analytics = Analytics::AnalyticsManager::Instance()) analytics->SendSkipLocationOverviewEvent();
}

void OverviewController::SwitchCameras() {
  if (auto* thirdPerson = ThirdPersonCameraObject()) thirdPerson->SetActive(true);
  if (_camera) _camera->GetGameObject().SetActive(false);
  if (_renderCamera) _renderCamera->SetActive(false);
  // A second call restarts the half second instead of signalling twice.
  _switchTween.Kill();
  _switchTween = platform::tween::Tween::DelayedCall(0.5f, [this] {
                   // Subscribers run before the object is switched off, so they still find it
                   // active.
                   OnCompleteCommand.Execute();
                   GetGameObject().SetActive(false);
                 }).SetLink(GetGameObject());
}

}  // namespace Kordel::Script::Core::Ascendo
