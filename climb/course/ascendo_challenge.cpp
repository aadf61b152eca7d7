/*
 * Connects the triggers of one course segment to whoever runs the course. Initialize hands each
 * trigger this challenge as its manager and prepares the save point record; afterwards the
 * triggers call back in, and falls and save point entries leave as reactive commands.
 */
#include "climb/course/ascendo_challenge.h"

#include "platform/core/log.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Ascendo {

void AscendoChallenge::Initialize() {
  platform::Log::Info("AscendoChallenge: " + GetGameObject().Name() + " initialized");
  for (const auto& triggerRef : _triggers) {
    AscendoTriggerBase* trigger = triggerRef.Get();
    if (!trigger) continue;
    trigger->Init(this);
    // With several save points in the list, the last one replaces the earlier in _savePoint and
    // _savePointInfo.
    if (auto* savePoint = dynamic_cast<AscendoSavePoint*>(trigger)) {
      savePoint->ActivateSignposts();
      _savePoint = platform::Ref<AscendoSavePoint>(savePoint);
      _savePointInfo = AscendoChallengeSavePointInfo(_id, _isCarChallenge, _ignoreAdv, _ignoreRateUs, _isBotLastSavePoint,
                                                     savePoint->Transform(), savePoint, nullptr, std::nullopt);
    }
  }
}

void AscendoChallenge::GameMemberFall(IGameMember* member) {
  platform::Log::Info("AscendoChallenge: " + GetGameObject().Name() + " is activated");
  OnGameMemberFall.Execute(member);
}

void AscendoChallenge::PlayerTriggerEnter(IGameMember* member, IAscendoTrigger* trigger) {
  // Filled in on a copy, so the stored record keeps no member from an earlier entry.
  AscendoChallengeSavePointInfo info = _savePointInfo;
  info.Trigger = trigger;
  info.GameMember = member;
  if (_mapStageComponent) info.MapStageData = _mapStageComponent->MapStageData();
  OnSavePointActivated.Execute(info);
}

void AscendoChallenge::SetActivatedSavePoint() {
  if (_savePoint) _savePoint->ActivateWithOutAnimation();
}

}  // namespace Kordel::Script::Core::Ascendo
