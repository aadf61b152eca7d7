#pragma once

#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Carry {

// What the player manager needs of a character's carry slot to hand an item over a respawn.
// The carry manager on the character's object implements it.
class ICarrySlot {
 public:
  virtual ~ICarrySlot() = default;
  virtual bool IsCarrying() const = 0;
  // The scene object of the carried item, or none.
  virtual platform::GameObject* CarriedObject() const = 0;
  // Takes the item (the scene object of a carryable item) into the hands.
  virtual void StartCarry(platform::GameObject& item) = 0;
  // Hands the item over without destroying it: it leaves the hands keeping its world pose and
  // the slot is empty. None when nothing is carried.
  virtual platform::GameObject* TakeItem() = 0;
};

}  // namespace Kordel::Script::Core::Carry
