#pragma once

namespace Kordel::Script::Services {

// What the input blocker needs of a player: the game member implements it.
class IInputLockable {
 public:
  virtual ~IInputLockable() = default;
  virtual void LockInput(bool locked) = 0;
};

// A counted lock on the player's input: locked while at least one block is held.
class IInputBlockerService {
 public:
  virtual ~IInputBlockerService() = default;
  virtual void Initialize(IInputLockable* player) = 0;
  virtual void AddBlock() = 0;
  virtual void RemoveBlock() = 0;
  virtual void Reset() = 0;
  virtual int BlockCount() const = 0;
};

class InputBlockerService final : public IInputBlockerService {
 public:
  void Initialize(IInputLockable* player) override;
  void AddBlock() override;
  void RemoveBlock() override;
  // Forgets the player and the count without calling the player.
  void Reset() override;
  int BlockCount() const override { return _blockCount; }

 private:
  void Apply();
  IInputLockable* _player = nullptr;
  int _blockCount = 0;
};

}  // namespace Kordel::Script::Services
