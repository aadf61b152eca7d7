/*
 * Carries out the member operations that have a shared default: teleport, dance, delayed stop,
 * ragdoll reset, label and disposal. Optional parts are tested before use, so a bare member skips
 * them without an error.
 */
#include "characters/game_member/base_game_member.h"

#include "characters/kit/q_ragdoll.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::GameMember::Base {

BaseGameMember::~BaseGameMember() = default;

platform::Transform* BaseGameMember::Transform() {
  if (!_transform) _transform = &GetTransform();
  return _transform;
}

void BaseGameMember::Initialization() { _memberDisposable = std::make_unique<platform::reactive::CompositeDisposable>(); }

void BaseGameMember::Teleport(platform::Transform& point, bool) {
  auto& t = *Transform();
  // Lets go of the spawn point first, so that moving that parent later no longer carries the
  // member along.
  t.SetParent(nullptr, true);
  t.SetPositionAndRotation(point.Position(), point.Rotation());
}

void BaseGameMember::StartDance(float time) {
  if (_danceAnimation) _danceAnimation->PlayAnimation(time);
}

void BaseGameMember::StopDance() {
  if (_danceAnimation) _danceAnimation->StopAnimation();
}

void BaseGameMember::StopDance(float time) {
  // A newer call replaces the pending stop; otherwise the older delay would end the dance early.
  _stopDanceRoutine.Stop();
  _stopDanceRoutine = StartRoutine(StopDanceAfter(time));
}

platform::Routine BaseGameMember::StopDanceAfter(float time) {
  co_await platform::WaitForSeconds{time};
  if (_danceAnimation) _danceAnimation->StopAnimation();
  _stopDanceRoutine = {};
}

void BaseGameMember::ResetRagdollState() { StartRoutine(ResetRagdollAtEndOfFrame()); }

platform::Routine BaseGameMember::ResetRagdollAtEndOfFrame() {
  // Waiting for the end of the frame leaves the ragdoll unchanged for code that still runs in the
  // calling frame.
  co_await platform::EndOfFrame{};
  if (auto* ragdoll = _ragdoll.Get()) {
    ragdoll->SetEnabled(true);
    ragdoll->SetRagdollStabilizeTime(0);
    ragdoll->RestoreRagdoll();
  }
}

void BaseGameMember::SetDanceAnimation(const std::string& danceGuid) {
  if (_danceAnimation) _danceAnimation->SetDanceAnimation(danceGuid);
}

void BaseGameMember::SetNameViewData(const std::string& nameGameMember, platform::Color color) {
  _name = nameGameMember;
  _color = color;
  if (auto* view = _gameMemberView.Get()) {
    view->SetName(Name());
    view->SetColorName(Color());
  }
}

void BaseGameMember::SendOnDead() {
  if (_onDead.Count() > 0) _onDead.Invoke(this);
}

void BaseGameMember::Dispose() {
  // Cancelled first, so no delayed stop fires on a disposed member.
  _stopDanceRoutine.Stop();
  if (_memberDisposable) _memberDisposable->Dispose();
  Disposed();
}

}  // namespace Kordel::Script::Core::GameMember::Base
