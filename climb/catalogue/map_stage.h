#pragma once

#include "platform/engine/component.h"

namespace Kordel::Script::Core::Ascendo {

// What the stage-complete overlay shows.
class MapStageData {
 public:
  MapStageData(int stageNumber, int rewardsCount) : _stageNumber(stageNumber), _rewardsCount(rewardsCount) {}
  int StageNumber() const { return _stageNumber; }
  int RewardsCount() const { return _rewardsCount; }
  bool operator==(const MapStageData&) const = default;

 private:
  int _stageNumber;
  int _rewardsCount;
};

// Marks the challenge it sits on as the end of a stage.
class MapStageComponent : public platform::Behaviour {
 public:
  int _stageNumber = 0;
  int _rewardsCount = 1000;
  // A new record on every read.
  Ascendo::MapStageData MapStageData() const { return Ascendo::MapStageData(_stageNumber, _rewardsCount); }
};

}  // namespace Kordel::Script::Core::Ascendo
