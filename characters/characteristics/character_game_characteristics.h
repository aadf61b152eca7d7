#pragma once

#include <string>
#include <vector>

#include "foundation/utility/guid_asset.h"

namespace Kordel::Script::Core::Characteristics {

// A character's tuning in the kit's own units. Copied whenever it is passed or read; every
// value comes from a configuration asset (none has a default in code).
class CharacterGameCharacteristics {
 public:
  int _health = 0;
  float _speed = 0;
  float _crouchSpeed = 0;
  float _damage = 0;
  float _rotationSpeed = 0;
  float _movementSmooth = 0;
  float _jumpTimer = 0;
  float _jumpStandingDelay = 0;
  float _jumpHeight = 0;
  float _minSpeedForJumpMomentum = 0;
  float _airSpeed = 0;
  float _airSmooth = 0;
  float _extraGravity = 0;
  float _limitFallVelocity = 0;
  float _ladderSpeed = 0;
  int _maxJumpCount = 0;
  float _renderDistance = 0;

  CharacterGameCharacteristics() = default;
  CharacterGameCharacteristics(const CharacterGameCharacteristics&) = default;
  CharacterGameCharacteristics& operator=(const CharacterGameCharacteristics&) = default;

  int Health() const { return _health; }
  float Speed() const { return _speed; }
  float CrouchSpeed() const { return _crouchSpeed; }
  float Damage() const { return _damage; }
  float RotationSpeed() const { return _rotationSpeed; }
  float MovementSmooth() const { return _movementSmooth; }
  float JumpTimer() const { return _jumpTimer; }
  float JumpStandingDelay() const { return _jumpStandingDelay; }
  float JumpHeight() const { return _jumpHeight; }
  float MinSpeedForJumpMomentum() const { return _minSpeedForJumpMomentum; }
  float AirSpeed() const { return _airSpeed; }
  float AirSmooth() const { return _airSmooth; }
  float ExtraGravity() const { return _extraGravity; }
  float LimitFallVelocity() const { return _limitFallVelocity; }
  float LadderSpeed() const { return _ladderSpeed; }
  int MaxJumpCount() const { return _maxJumpCount; }
  float RenderDistance() const { return _renderDistance; }

  bool operator==(const CharacterGameCharacteristics&) const = default;
};

// The characteristics of one mode (climb, bots, lava, garden...).
class CharacterCharacteristicConfig : public Utility::GuidAsset {
 public:
  CharacterGameCharacteristics _characterCharacteristics;
  // A copy: changing it leaves the asset as authored.
  CharacterGameCharacteristics CharacterCharacteristics() const { return _characterCharacteristics; }
};

}  // namespace Kordel::Script::Core::Characteristics
