#pragma once

#include <string>

#include "meta/chest/chest_reward_data.h"
#include "platform/animation/animator.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tween.h"

namespace Kordel::Script::Chest {

// The default and the rare particle bursts of the chest model.
class ChestParticleManager final : public platform::Behaviour {
 public:
  platform::Ref<platform::render::ParticleSystem> defaultChestOpenParticleSystem;
  platform::Ref<platform::render::ParticleSystem> defaultExplodeParticleSystem;
  platform::Ref<platform::render::ParticleSystem> defaultRewardParticle;
  platform::Ref<platform::render::ParticleSystem> rareChestOpenParticleSystem;
  platform::Ref<platform::render::ParticleSystem> rareChestExplodeParticleSystem;
  platform::Ref<platform::render::ParticleSystem> rareRewardParticle;
  ChestViewRarity chestViewRarity = ChestViewRarity::None;

  void PlayOpenParticle() { Play(defaultChestOpenParticleSystem, rareChestOpenParticleSystem); }
  void PlayExplodeParticle() { Play(defaultExplodeParticleSystem, rareChestExplodeParticleSystem); }
  void PlayRewardParticle() { Play(defaultRewardParticle, rareRewardParticle); }

 private:
  void Play(const platform::Ref<platform::render::ParticleSystem>& common,
            const platform::Ref<platform::render::ParticleSystem>& rare);
};

// Swings the camera to the reward, shakes it and brings it back to rest; every tween is held so
// it can be killed, and all of them die with the component.
class ChestCameraTweener final : public platform::Behaviour {
 public:
  platform::Ref<platform::Transform> cameraTransform;
  platform::Ref<platform::Transform> startCameraPosition;
  platform::Vector3 cameraDefaultRotation{7, 0, 0};
  platform::Vector3 cameraToRewardRotation{-27.4f, 23.7f, 4.43f};
  // 1 / the animation speed, set before each animation.
  float offsetSpeedTime = 0.5f;

  void DoCameraTween();
  void MoveCameraToDefaultPositionAndRotation();
  void ShakeCam(float delay, float intensity, float duration);
  void KillSequences();
  void OnDestroy() override { KillSequences(); }

  const platform::tween::Tween& CameraMoveSequence() const { return _cameraMoveSequence; }
  const platform::tween::Tween& ShakeSequence() const { return _shakeSequence; }

 private:
  platform::tween::Tween _cameraMoveSequence;
  platform::tween::Tween _resetSequence;
  platform::tween::Tween _shakeSequence;
};

// Targets of the events placed on the chest's clips; the names bind to those clips.
class ChestKeyframePlayer final : public platform::Behaviour {
 public:
  platform::Ref<ChestCameraTweener> chestCameraTweener;
  platform::Ref<ChestParticleManager> chestParticleManager;

  void PlayOpenParticle();
  void PlayExplodeParticle();
  void PlayRewardParticle();
  void ShakeCamera();
};

// The chest model's drop-in and opening, timed by the clips' lengths.
class ChestAnimationsManager final : public platform::Behaviour {
 public:
  static constexpr const char* DropChestAnimationName = "ChestDropInAnimation";
  static constexpr const char* OpenChestAnimationName = "DefaultChestOpenAnimation";

  platform::Ref<platform::animation::Animator> chestAnimator;
  platform::Ref<ChestCameraTweener> chestCameraTweener;
  platform::Ref<ChestParticleManager> chestParticleManager;
  float animationSpeed = 2;

  void SetRarity(ChestViewRarity rarity);
  // Seconds until the drop-in has played.
  float DropChest();
  // Seconds until the opening has played.
  float OpenChest();
  void ResetChest();
  // The clip's length at the chest's speed; 0 for a clip the controller lacks.
  float GetAnimationDuration(const std::string& animationName);

 private:
  void PrepareCamera();
  bool _speedApplied = false;
};

}  // namespace Kordel::Script::Chest
