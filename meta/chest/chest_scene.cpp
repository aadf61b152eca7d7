/*
 * Runs the chest model's animations, particle bursts and camera moves. The animations manager sets
 * a trigger on the animator, hands its speed to the camera tweener and returns the clip's playing
 * time, so the caller knows how long to wait. Bursts and the camera shake come in through the
 * keyframe player instead, while a clip plays. The rarity stored in the particle manager is read
 * at each burst, so it has to be set before the clip gets there.
 */
#include "meta/chest/chest_scene.h"

#include "platform/engine/game_object.h"
#include "platform/tween/shake.h"
#include "platform/tween/transform_tweens.h"

namespace Kordel::Script::Chest {

namespace tw = platform::tween;

void ChestParticleManager::Play(const platform::Ref<platform::render::ParticleSystem>& common,
                                const platform::Ref<platform::render::ParticleSystem>& rare) {
  // Rare alone picks the rare burst; None, the initial value, falls back to the common one.
  auto* system = (chestViewRarity == ChestViewRarity::Rare ? rare : common).Get();
  if (system) system->Play(true);
}

void ChestCameraTweener::KillSequences() {
  _cameraMoveSequence.Kill();
  _resetSequence.Kill();
  _shakeSequence.Kill();
}

void ChestCameraTweener::DoCameraTween() {
  auto* camera = cameraTransform.Get();
  if (!camera) return;
  _cameraMoveSequence.Kill();
  _cameraMoveSequence = tw::Tween::Sequence();
  // With offsetSpeedTime 0.5 the camera waits 0.575 s and then turns for 0.3 s, ending 0.875 s
  // after the call.
  _cameraMoveSequence.AppendInterval(offsetSpeedTime * 1.15f)
      .Append(tw::Rotate(*camera, cameraToRewardRotation, offsetSpeedTime * 0.6f).SetEase(tw::Ease::InElastic));
}

void ChestCameraTweener::MoveCameraToDefaultPositionAndRotation() {
  // A swing or shake still running would write the same rotation as the tweens below, so all are
  // stopped first, even when a reference is missing.
  KillSequences();
  auto* camera = cameraTransform.Get();
  auto* rest = startCameraPosition.Get();
  if (!camera || !rest) return;
  _resetSequence = tw::Tween::Sequence();
  // Appended tweens run one after the other: at 0.5 that is 0.3 s of moving, then 0.3 s of
  // turning.
  _resetSequence.Append(tw::Move(*camera, rest->Position(), offsetSpeedTime * 0.6f))
      .Append(tw::Rotate(*camera, cameraDefaultRotation, offsetSpeedTime * 0.6f));
}

void ChestCameraTweener::ShakeCam(float delay, float intensity, float duration) {
  auto* camera = cameraTransform.Get();
  if (!camera) return;
  tw::ShakeSettings settings;
  settings.vibrato = 5;
  settings.randomness = 10;
  settings.fadeOut = true;
  settings.fullRandomness = true;
  _shakeSequence.Kill();
  _shakeSequence = tw::Tween::Sequence();
  // Delay and duration scale with the animation speed but intensity does not: 0.3 and 1.5 at 0.5
  // give a 0.15 s wait and a 0.75 s shake.
  _shakeSequence.AppendInterval(offsetSpeedTime * delay)
      .Append(tw::ShakeRotation(*camera, duration * offsetSpeedTime, intensity, settings));
}

void ChestKeyframePlayer::PlayOpenParticle() {
  if (auto* particles = chestParticleManager.Get()) particles->PlayOpenParticle();
}
void ChestKeyframePlayer::PlayExplodeParticle() {
  if (auto* particles = chestParticleManager.Get()) particles->PlayExplodeParticle();
}
void ChestKeyframePlayer::PlayRewardParticle() {
  if (auto* particles = chestParticleManager.Get()) particles->PlayRewardParticle();
}
void ChestKeyframePlayer::ShakeCamera() {
  if (auto* camera = chestCameraTweener.Get()) camera->ShakeCam(0.3f, 3, 1.5f);
}

void ChestAnimationsManager::SetRarity(ChestViewRarity rarity) {
  if (auto* particles = chestParticleManager.Get()) particles->chestViewRarity = rarity;
}

void ChestAnimationsManager::PrepareCamera() {
  // A speed of 2 gives 0.5. The tweener reads this while building a sequence, so it must be set
  // before DoCameraTween; animationSpeed must not be 0.
  if (auto* camera = chestCameraTweener.Get()) camera->offsetSpeedTime = 1 / animationSpeed;
}

float ChestAnimationsManager::DropChest() {
  PrepareCamera();
  if (auto* animator = chestAnimator.Get()) {
    // The model may still be hidden, so it is switched on before its trigger is set.
    animator->GetGameObject().SetActive(true);
    static const int drop = platform::animation::Animator::StringToHash("DropChest");
    animator->SetTrigger(drop);
  }
  // This query also applies the speed factor to the animator, so it does more than compute the
  // return value.
  return GetAnimationDuration(DropChestAnimationName);
}

float ChestAnimationsManager::OpenChest() {
  PrepareCamera();
  if (auto* animator = chestAnimator.Get()) {
    static const int open = platform::animation::Animator::StringToHash("OpenChest");
    animator->SetTrigger(open);
  }
  if (auto* camera = chestCameraTweener.Get()) camera->DoCameraTween();
  return GetAnimationDuration(OpenChestAnimationName);
}

void ChestAnimationsManager::ResetChest() {
  // Only the camera goes back; the animator and the rarity stay as they are.
  if (auto* camera = chestCameraTweener.Get()) camera->MoveCameraToDefaultPositionAndRotation();
}

float ChestAnimationsManager::GetAnimationDuration(const std::string& animationName) {
  auto* animator = chestAnimator.Get();
  if (!animator) return 0;
  // The speed factor is applied once, at the first query after the model is made.
  if (!_speedApplied) {
    // Multiplying keeps a speed the animator already had, but a second pass would turn a factor of
    // 2 into 4, hence the flag.
    animator->speed *= animationSpeed;
    _speedApplied = true;
  }
  const auto* controller = animator->RuntimeAnimatorController();
  const auto* clip = controller ? controller->FindClip(animationName) : nullptr;
  return clip ? clip->length / animationSpeed : 0;
}

}  // namespace Kordel::Script::Chest
