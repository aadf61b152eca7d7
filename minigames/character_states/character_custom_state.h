#pragma once

#include <string>

#include "platform/engine/object.h"
#include "platform/physics/physics_types.h"

namespace Pelorn::qCharacterController {
class qThirdPersonInput;
}

namespace Kordel::Script::Core::MiniGames::CharacterStates {

// A scripted state that holds the player in place on a ride: input locked, body frozen, a
// seated animation. A plain object; the ride that made it calls Enter and Exit.
class CharacterCustomState {
 public:
  explicit CharacterCustomState(Pelorn::qCharacterController::qThirdPersonInput* tpInput);
  virtual ~CharacterCustomState() = default;
  CharacterCustomState(const CharacterCustomState&) = delete;
  CharacterCustomState& operator=(const CharacterCustomState&) = delete;

  virtual void Enter() {}
  virtual void ManualUpdate() {}
  virtual void Exit() {}

 protected:
  // What the three seated kinds share: freeze on enter, hand back on exit.
  void HoldEnter(const std::string& animationState);
  void HoldExit();

  platform::Ref<Pelorn::qCharacterController::qThirdPersonInput> _tpInput;
  platform::physics::RigidbodyConstraints _originalConstraints = platform::physics::RigidbodyConstraints::None;
};

// Seated in a ride's seat with the given animator state.
class CharacterSitState : public CharacterCustomState {
 public:
  CharacterSitState(Pelorn::qCharacterController::qThirdPersonInput* tpInput, std::string animationName)
      : CharacterCustomState(tpInput), _animationHash(std::move(animationName)) {}
  void Enter() override { HoldEnter(_animationHash); }
  void Exit() override { HoldExit(); }
  const std::string& AnimationName() const { return _animationHash; }

 private:
  std::string _animationHash;
};

class CharacterInteractionState : public CharacterCustomState {
 public:
  CharacterInteractionState(Pelorn::qCharacterController::qThirdPersonInput* tpInput, std::string animationName)
      : CharacterCustomState(tpInput), _animationHash(std::move(animationName)) {}
  void Enter() override { HoldEnter(_animationHash); }
  void Exit() override { HoldExit(); }

 private:
  std::string _animationHash;
};

class CharacterAimingState : public CharacterCustomState {
 public:
  CharacterAimingState(Pelorn::qCharacterController::qThirdPersonInput* tpInput, std::string animationName)
      : CharacterCustomState(tpInput), _animationHash(std::move(animationName)) {}
  void Enter() override { HoldEnter(_animationHash); }
  void Exit() override { HoldExit(); }

 private:
  std::string _animationHash;
};

}  // namespace Kordel::Script::Core::MiniGames::CharacterStates
