#include "services/analytics/analytics_data_controller.h"

#include <limits>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "platform/engine/time.h"

namespace Kordel::Script::Analytics {
namespace {

// A counter read back from an edited save can already sit at the top: it stays there.
void CountOne(int& counter) {
  if (counter < std::numeric_limits<int>::max()) ++counter;
}

}  // namespace

AnalyticsData AnalyticsDataController::CreateDefaultDataState() {
  AnalyticsData data;
  data.DayInstall = platform::Clock::Current().LocalNow();
  return data;
}

int AnalyticsDataController::NumberDaysAfterInstall() const {
  return (platform::Clock::Current().LocalNow() - Data.DayInstall).Days();
}

int AnalyticsDataController::GetCountAdType(Advertisement::AdsEnum format) const {
  auto it = Data.AdTypeCount.find(format);
  return it == Data.AdTypeCount.end() ? 0 : it->second;
}

int AnalyticsDataController::GetCountAdPlacement(std::optional<std::string_view> placement) const {
  if (!placement) return 0;
  auto it = Data.AdPlacementCount.find(std::string(*placement));
  return it == Data.AdPlacementCount.end() ? 0 : it->second;
}

void AnalyticsDataController::SetIsFirstLaunch(bool value) {
  Data.IsFirstLaunch = value;
  Store();
}

void AnalyticsDataController::SetIsFirstMap(bool value) {
  Data.IsFirstMap = value;
  Store();
}

void AnalyticsDataController::SetIsFirstSpeedUpBooster(bool value) {
  Data.IsFirstSpeedUpBooster = value;
  Store();
  platform::Log::Info(std::string("IsFirstSpeedUpBooster: ") + platform::FormatBool(value));
}

void AnalyticsDataController::SetNoLoadRemoteConfigCount(int value) {
  Data.NoLoadRemoteConfigCount = value;
  Store();
}

void AnalyticsDataController::TrackStartGame() {
  CountOne(Data.StartGameCount);
  if (Data.IsFirstLaunch) Data.IsFirstLaunch = false;
  Store();
  LoadTotalTime();
  _playedTimeStart = Now();
}

void AnalyticsDataController::TrackSession() {
  CountOne(Data.TotalNumberSessions);
  Store();
}

void AnalyticsDataController::TrackSinkInteraction() {
  CountOne(Data.SinkInteractionCount);
  Store();
}

void AnalyticsDataController::TrackAd(Advertisement::AdsEnum format, std::optional<std::string_view> placement) {
  CountOne(Data.AdCount);
  CountOne(Data.AdTypeCount[format]);
  if (placement) CountOne(Data.AdPlacementCount[std::string(*placement)]);
  Store();
}

void AnalyticsDataController::TrackJoystickDrag() {
  Data.JoystickDrag = true;
  Store();
}

void AnalyticsDataController::TrackJumpClick() {
  Data.JumpClick = true;
  Store();
}

void AnalyticsDataController::Store() {
  try {
    Save();
    _storeFailed = false;
  } catch (const KV::Lumo::SaveSystem::SaveException& error) {
    // Counters must not stop the game: they stay in memory and go out with the next save.
    if (!_storeFailed)
      platform::Log::Error(std::string("[AnalyticsDataController] The analytics counters could not be saved: ") +
                           error.what() + "; they are kept in memory and saved with the next change");
    _storeFailed = true;
  }
}

float AnalyticsDataController::Now() { return static_cast<float>(platform::Time::GameTime()); }

void AnalyticsDataController::LoadTotalTime() {
  _totalPlayedTime = Data.PlayedTime;
  _totalTimeLoaded = true;
}

void AnalyticsDataController::StartSession() { _playedTimeStart = Now(); }

void AnalyticsDataController::BringTotalUpToDate() {
  const float now = Now();
  _totalPlayedTime += now - _playedTimeStart;
  _playedTimeStart = now;
}

void AnalyticsDataController::EndSession() {
  if (_totalTimeLoaded) BringTotalUpToDate();
}

void AnalyticsDataController::ApplicationPause(bool paused) {
  if (paused && _totalTimeLoaded) BringTotalUpToDate();
}

void AnalyticsDataController::OnApplicationQuit() {
  // Before the stored total is read, saving would write this run's partial total over it.
  if (!_totalTimeLoaded) return;
  BringTotalUpToDate();
  SaveTotalTime();
}

void AnalyticsDataController::SaveTotalTime() {
  if (!_totalTimeLoaded) return;
  Data.PlayedTime = _totalPlayedTime;
  Store();
}

}  // namespace Kordel::Script::Analytics
