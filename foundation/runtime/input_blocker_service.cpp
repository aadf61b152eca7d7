#include "foundation/runtime/input_blocker_service.h"

namespace Kordel::Script::Services {

void InputBlockerService::Initialize(IInputLockable* player) {
  // A player made under a blocking screen starts locked.
  _player = player;
  if (_player && _blockCount > 0) _player->LockInput(true);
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
