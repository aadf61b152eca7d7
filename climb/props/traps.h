#pragma once

// Traps and helpers that the maps place outside any namespace of the game's own.

#include "climb/course/ascendo_trigger.h"
#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"

// Spears that creep out, strike, hold and pull back, endlessly (6.4 s a loop by default).
class SpearsController : public platform::Behaviour {
 public:
  platform::Ref<platform::Transform> _spears;
  platform::Ref<platform::Transform> _startPoint;
  platform::Ref<platform::Transform> _midPoint;
  platform::Ref<platform::Transform> _endPoint;
  bool _startFromActivePhase = false;
  float _initialDelay = 2;
  float _slowActivationDuration = 0.2f;
  float _pauseBeforeFastActivation = 0.8f;
  float _fastActivationDuration = 0.2f;
  float _pauseAtEnd = 2;
  float _returnDuration = 1.2f;

  void Start() override;
  void OnDestroy() override { Dispose(); }
  void Dispose();
  const platform::tween::Tween& Sequence() const { return _seq; }

 private:
  platform::tween::Tween _seq;
};

// Editor-time: spans an object between two points.
class StretchObject : public platform::Behaviour {
 public:
  platform::Ref<platform::Transform> stretchObject;
  platform::Ref<platform::Transform> pointA;
  platform::Ref<platform::Transform> pointB;
  void Stretch();
};

// An obstacle that shows another look once a character has touched it.
class AscendoObstacleColorChanged : public Kordel::Script::Core::Ascendo::AscendoObstacle {
 public:
  platform::Ref<platform::GameObject> _defaulObject;
  platform::Ref<platform::GameObject> _objectBeforeTrigger;
  void CharacterTriggered(Kordel::Script::Core::Ascendo::IGameMember* member) override;
};
