/*
 * Holds health, speed and damage as whole numbers, in a fixed form and in one that can be raised
 * step by step. The changeable form starts from any ICharacterCharacteristics and then takes typed
 * amounts, which a switch routes to the matching total. Sums are plain int additions with no
 * limits, so a negative amount lowers a value and may take it below zero.
 */
#pragma once

#include <vector>

namespace Kordel::Script::Core::Characteristics {

// Older characteristics kept for the skin records; no game logic reads them.
enum class CharacteristicType { Health = 0, Speed = 1, Damage = 2 };

class ICharacterCharacteristics {
 public:
  virtual ~ICharacterCharacteristics() = default;
  virtual int Health() const = 0;
  virtual int Speed() const = 0;
  virtual int Damage() const = 0;
};

class CharacterCharacteristics : public ICharacterCharacteristics {
 public:
  int _health = 0;
  int _speed = 0;
  int _damage = 0;
  int Health() const override { return _health; }
  int Speed() const override { return _speed; }
  int Damage() const override { return _damage; }
};

class Characteristic {
 public:
  CharacteristicType _type = CharacteristicType::Health;
  int _value = 0;
  Characteristic() = default;
  Characteristic(CharacteristicType type, int value) : _type(type), _value(value) {}
  CharacteristicType Type() const { return _type; }
  int Value() const { return _value; }
  void SetValue(int value) { _value = value; }
};

class CharacterCharacteristicsChangeable : public ICharacterCharacteristics {
 public:
  CharacterCharacteristicsChangeable() = default;
  // Copies the three numbers and keeps no link to the source. From a health of 100, adding a
  // Health characteristic of 5 gives 105 here while the source still reads 100.
  explicit CharacterCharacteristicsChangeable(const ICharacterCharacteristics& from)
      : _health(from.Health()), _speed(from.Speed()), _damage(from.Damage()) {}
  int Health() const override { return _health; }
  int Speed() const override { return _speed; }
  int Damage() const override { return _damage; }
  void AddHealth(int value) { _health += value; }
  void AddSpeed(int value) { _speed += value; }
  void AddDamage(int value) { _damage += value; }
  void AddCharacteristic(const Characteristic& characteristic);
  void Change(int) {}

 private:
  int _health = 0;
  int _speed = 0;
  int _damage = 0;
};

class SkinUpgradeCharacteristics {
 public:
  int _level = 0;
  std::vector<Characteristic> _characteristics;
};

// Defined after the class but in the header, hence inline. A type outside the three cases changes
// nothing, so a new enum value needs its own case here.
inline void CharacterCharacteristicsChangeable::AddCharacteristic(const Characteristic& characteristic) {
  switch (characteristic.Type()) {
    case CharacteristicType::Health: AddHealth(characteristic.Value()); break;
    case CharacteristicType::Speed: AddSpeed(characteristic.Value()); break;
    case CharacteristicType::Damage: AddDamage(characteristic.Value()); break;
  }
}

}  // namespace Kordel::Script::Core::Characteristics
