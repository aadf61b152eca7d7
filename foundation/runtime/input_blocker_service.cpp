#include "foundation/runtime/input_blocker_service.h"

namespace Kordel::Script::Services {

void InputBlockerService::Initialize(IInputLockable* player) {
  // The count reaches a new player with the next AddBlock or RemoveBlock.
  _player = player;
}

void InputBlockerService::AddBlock() {
  ++_blockCount;
  Apply();
}

void InputBlockerService::RemoveBlock() {
  if (_blockCount > 0) --_blockCount;
  Apply();
}

void InputBlockerService::Reset() {
  _player = nullptr;
  _blockCount = 0;
}

void InputBlockerService::Apply() {
  if (_player) _player->LockInput(_blockCount > 0);
}

}  // namespace Kordel::Script::Services
