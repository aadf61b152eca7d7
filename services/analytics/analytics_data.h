#pragma once

#include <map>
#include <string>
#include <tuple>

#include "foundation/contracts/advertisement.h"
#include "platform/codec/json_mapping.h"
#include "platform/core/date_time.h"

namespace Kordel::Script::Analytics {

// The saved counters and first-time flags the analytics need across runs. The member names are
// the keys of the stored record.
struct AnalyticsData {
  bool IsFirstLaunch = true;
  bool IsFirstMap = true;
  bool IsFirstSpeedUpBooster = true;
  int TotalNumberSessions = 0;  // map sessions started
  int StartGameCount = 0;       // application starts
  int SinkInteractionCount = 0;
  int AdCount = 0;
  std::map<Advertisement::AdsEnum, int> AdTypeCount;
  std::map<std::string, int> AdPlacementCount;
  platform::DateTime DayInstall;  // device-local time
  bool JoystickDrag = false;
  bool JumpClick = false;
  float PlayedTime = 0;  // seconds of game time over all runs
  int NoLoadRemoteConfigCount = 0;

  static constexpr auto Fields() {
    using platform::codec::Field;
    using T = AnalyticsData;
    return std::make_tuple(
        Field("IsFirstLaunch", &T::IsFirstLaunch), Field("IsFirstMap", &T::IsFirstMap),
        Field("IsFirstSpeedUpBooster", &T::IsFirstSpeedUpBooster),
        Field("TotalNumberSessions", &T::TotalNumberSessions), Field("StartGameCount", &T::StartGameCount),
        Field("SinkInteractionCount", &T::SinkInteractionCount), Field("AdCount", &T::AdCount),
        Field("AdTypeCount", &T::AdTypeCount), Field("AdPlacementCount", &T::AdPlacementCount),
        Field("DayInstall", &T::DayInstall), Field("JoystickDrag", &T::JoystickDrag), Field("JumpClick", &T::JumpClick),
        Field("PlayedTime", &T::PlayedTime), Field("NoLoadRemoteConfigCount", &T::NoLoadRemoteConfigCount));
  }
};

}  // namespace Kordel::Script::Analytics
