#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/save/data_controller.h"
#include "services/analytics/analytics_data.h"

namespace Kordel::Script::Analytics {

// Owns the saved analytics counters (root "Analytics"). Every write saves the record at once,
// except the played time, which is counted in memory on game time and saved on focus changes.
// A save that fails is logged and the counters stay in memory for the next one.
class AnalyticsDataController final : public KV::Lumo::SaveSystem::DataController<AnalyticsData> {
 public:
  static constexpr const char* Root = "Analytics";

  std::string RootName() const override { return Root; }
  AnalyticsData CreateDefaultDataState() override;

  // Reads.
  bool IsFirstLaunch() const { return Data.IsFirstLaunch; }
  bool IsFirstMap() const { return Data.IsFirstMap; }
  bool IsFirstSpeedUpBooster() const { return Data.IsFirstSpeedUpBooster; }
  int NoLoadRemoteConfigCount() const { return Data.NoLoadRemoteConfigCount; }
  platform::DateTime DayInstall() const { return Data.DayInstall; }
  int TotalNumberSession() const { return Data.TotalNumberSessions; }
  int StartGameCount() const { return Data.StartGameCount; }
  int SinkInteractionCount() const { return Data.SinkInteractionCount; }
  int AdCount() const { return Data.AdCount; }
  bool JoystickDrag() const { return Data.JoystickDrag; }
  bool JumpClick() const { return Data.JumpClick; }
  // The played time of every run so far, this one up to its last pause or focus change.
  float GetTotalTimeSpent() const { return _totalPlayedTime; }
  // Whole days from the install to now on the local clock.
  int NumberDaysAfterInstall() const;
  int GetCountAdType(Advertisement::AdsEnum format) const;
  // 0 for no placement text.
  int GetCountAdPlacement(std::optional<std::string_view> placement) const;

  // Writes, each saved at once.
  void SetIsFirstLaunch(bool value);
  void SetIsFirstMap(bool value);
  void SetIsFirstSpeedUpBooster(bool value);
  void SetNoLoadRemoteConfigCount(int value);
  void TrackStartGame();
  void TrackSession();
  void TrackSinkInteraction();
  // An impression without a placement text counts under its format only.
  void TrackAd(Advertisement::AdsEnum format, std::optional<std::string_view> placement);
  void TrackJoystickDrag();
  void TrackJumpClick();

  // Played time. Until LoadTotalTime has run in this run, pause and focus leave it alone.
  void LoadTotalTime();
  void StartSession();
  void EndSession();
  void ApplicationPause(bool paused);
  // Brings the total up to date and saves it; the hub calls it on every focus change.
  void OnApplicationQuit();
  void SaveTotalTime();
  bool TotalTimeLoaded() const { return _totalTimeLoaded; }

 private:
  static float Now();
  void BringTotalUpToDate();
  void Store();

  float _playedTimeStart = 0;
  float _totalPlayedTime = 0;
  bool _totalTimeLoaded = false;
  bool _storeFailed = false;
};

}  // namespace Kordel::Script::Analytics
