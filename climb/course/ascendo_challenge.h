/*
 * Holds the scene settings of one course segment and passes on what its triggers report. The save
 * point record is a default one until Initialize builds it from these settings and the save point
 * found among the triggers.
 */
#pragma once

#include <vector>

#include "climb/catalogue/map_stage.h"
#include "climb/course/ascendo_trigger.h"
#include "platform/engine/transform.h"

namespace Kordel::Script::Core::Ascendo {

// One segment of the course; save point n sits at the start of challenge n.
class AscendoChallenge : public platform::Behaviour, public IAscendoTriggerManager {
 public:
  int _id = 0;
  platform::Ref<platform::Transform> _startPoint;
  std::vector<platform::Ref<AscendoTriggerBase>> _triggers;
  bool _isCarChallenge = false;
  // Optional: when set, its stage data is read anew at each save point entry.
  platform::Ref<MapStageComponent> _mapStageComponent;
  bool _ignoreAdv = false;
  bool _ignoreRateUs = false;
  bool _isBotLastSavePoint = false;

  platform::reactive::ReactiveCommand<AscendoChallengeSavePointInfo> OnSavePointActivated;
  platform::reactive::ReactiveCommand<IGameMember*> OnGameMemberFall;

  void GameMemberFall(IGameMember* member) override;
  void PlayerTriggerEnter(IGameMember* member, IAscendoTrigger* trigger) override;
  virtual void Initialize();
  void SetActivatedSavePoint();

  int Id() const { return _id; }
  platform::Transform* StartPoint() const { return _startPoint.Get(); }
  const AscendoChallengeSavePointInfo& SavePointInfo() const { return _savePointInfo; }
  // Replaces the whole record; later PlayerTriggerEnter calls send copies of the new one.
  void SetSavePointInfo(const AscendoChallengeSavePointInfo& info) { _savePointInfo = info; }
  AscendoSavePoint* SavePoint() const { return _savePoint.Get(); }

 private:
  // Null until Initialize finds a save point among _triggers, and still null if there is none.
  platform::Ref<AscendoSavePoint> _savePoint;
  AscendoChallengeSavePointInfo _savePointInfo;
};

}  // namespace Kordel::Script::Core::Ascendo
