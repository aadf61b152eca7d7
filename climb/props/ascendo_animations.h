#pragma once

#include "characters/player/player_manager.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"

namespace Kordel::Script::Core::Ascendo::Animation {

// A jump rope: one full turn about z per loop, slowest at rest and fastest at the top, on the
// physics step.
class JumpRopeRotator : public platform::Behaviour {
 public:
  float _rotationDuration = 2;
  float _slowdownFactor = 0.5f;
  bool _playOnStart = true;
  bool _invertRotation = false;
  bool _invertSlowdown = false;

  // The rope's curves; p is the elapsed share of a half turn, f the slowdown factor.
  static float EaseIn(float p, float f);
  static float EaseOut(float p, float f);

  void Start() override;
  void OnDestroy() override { _sequence.Kill(); }
  void Play();
  void Pause() { _sequence.Pause(); }
  void Resume() { _sequence.Play(); }
  void Stop();

 private:
  void CreateSequence();
  platform::tween::Tween _sequence;
};

// A floating head that travels between two points and back, bobs on a sine and keeps looking
// at the player.
class LevitateHeadMover : public platform::Behaviour {
 public:
  Player::PlayerManager* _playerManager = nullptr;  // injected
  platform::Ref<platform::Transform> _targetToMove;
  platform::Ref<platform::Transform> _levitateOffset;
  platform::Ref<platform::Transform> _startPoint;
  platform::Ref<platform::Transform> _endPoint;
  float _moveSpeed = 2;  // units per second
  float _pauseDuration = 3;
  float _levitationAmplitude = 0.35f;
  float _levitationFrequency = 1.2f;
  float _levitationPhaseOffset = 0;

  static inline const platform::di::Members<&LevitateHeadMover::_playerManager> InjectMembers{};

  void Start() override;
  void Update() override;
  void OnDisable() override { KillSequence(); }
  void OnDestroy() override { KillSequence(); }
  void Play();
  void Pause() { _moveSequence.Pause(); }
  void Resume() { _moveSequence.Play(); }
  void Stop();
  // Seconds of one leg.
  float LegDuration() const;

 private:
  void CreateSequence();
  void KillSequence();
  platform::Vector3 _startPosition{};
  platform::Vector3 _endPosition{};
  platform::tween::Tween _moveSequence;
  float _levitateTime = 0;
};

}  // namespace Kordel::Script::Core::Ascendo::Animation
