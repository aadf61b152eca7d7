/*
 * Gives trigger classes two ready-made filters, one by tag and one by member component, with enter
 * and exit hooks to override. The engine callbacks are final, so a derived class cannot bypass its
 * filter.
 */
#pragma once

#include "platform/engine/component.h"
#include "platform/reactive/event.h"

namespace platform::physics {
class Collider;
}

namespace Kordel::Script::Core::Ascendo::Triggers::Base {

// Reacts to colliders tagged "Player" only; bots never count.
class PlayerTriggerBase : public platform::Behaviour {
 public:
  void OnTriggerEnter(platform::physics::Collider& other) final;
  void OnTriggerExit(platform::physics::Collider& other) final;

 protected:
  // The pointer can be null when a derived class runs a hook itself, without a collision, so
  // overrides should check it before use.
  virtual void OnPlayerEnter(platform::physics::Collider*) {}
  virtual void OnPlayerExit(platform::physics::Collider*) {}
};

// Reacts to any collider whose own object carries a game member.
class GameMemberTriggerBase : public platform::Behaviour {
 public:
  void OnTriggerEnter(platform::physics::Collider& other) final;
  void OnTriggerExit(platform::physics::Collider& other) final;

 protected:
  virtual void OnGameMemberEnter(platform::physics::Collider&) {}
  virtual void OnGameMemberExit(platform::physics::Collider&) {}
};

// Offers the player's comings and goings as events, for listeners that do not want to derive a
// class.
class PlayerEventTrigger : public PlayerTriggerBase {
 public:
  platform::reactive::Event<> OnPlayerEnterEvent;
  platform::reactive::Event<> OnPlayerExitEvent;
  bool PlayerEntered() const { return _playerEntered; }

 protected:
  void OnPlayerEnter(platform::physics::Collider* other) override;
  void OnPlayerExit(platform::physics::Collider* other) override;

 private:
  // Holds the result of the latest enter or exit, not a count of colliders inside.
  bool _playerEntered = false;
};

}  // namespace Kordel::Script::Core::Ascendo::Triggers::Base
