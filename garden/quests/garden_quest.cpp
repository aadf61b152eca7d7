/*
 * Runs a timed quest in which items move from a stack into goals, and the counts and remaining
 * time are mirrored into a shared record. Initialize must come before Start, since it attaches the
 * record, builds the goals and subscribes to the timer. The quest ends when the timer runs out or
 * when coins are paid, and both ways meet in End, which reports only once. Completing the goals
 * sets a flag but does not end the quest.
 */
#include "garden/quests/garden_quest.h"

#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"

namespace Torvel::MiniGame::Garden {

std::shared_ptr<GardenQuestData> GardenQuestData::Default(const GardenQuestInfo& info, const std::string& buildingId) {
  auto record = std::make_shared<GardenQuestData>();
  record->Id = info.Guid();
  record->BuildingId = buildingId;
  record->Time = info.TimeUpdate;
  record->TimeUpdateAt = platform::Clock::Current().UtcNow();
  // Goals without an item get no entry, and goals that share an item share one.
  for (const auto& goal : info.Goals)
    if (goal.Item) record->CollectedItems[goal.Item->Guid()] = 0;
  return record;
}

bool GardenQuestGoal::TryAdd(int count) {
  if (_isCompleted.Value()) return false;
  // The sum is clamped, so true does not mean everything fitted: at 3 of 5, adding 4 gives 5 and
  // completes the goal. TryPut adds single units to know exactly how many were taken.
  _count.SetValue(std::clamp(_count.Value() + count, 0, _info->Count));
  _isCompleted.SetValue(_count.Value() == _info->Count);
  return true;
}

GardenQuest::GardenQuest(GardenUserController& user, GardenDataController& data, std::shared_ptr<GardenTimer> timer,
                         std::shared_ptr<const GardenQuestInfo> info)
    : _user(&user), _dataController(&data), _timer(std::move(timer)), _info(std::move(info)) {}

GardenQuest::~GardenQuest() { Release(); }

// Expects to be called once, as goals are appended to the lists.
void GardenQuest::Initialize(std::shared_ptr<GardenQuestData> record) {
  _data = std::move(record);
  _disposables = std::make_unique<platform::reactive::CompositeDisposable>();
  _time.SetValue(_data->Time);

  for (const auto& goal : _info->Goals) {
    const std::string id = goal.Item ? goal.Item->Guid() : std::string();
    const auto saved = _data->CollectedItems.find(id);
    _goals.push_back(std::make_unique<GardenQuestGoal>(goal, saved == _data->CollectedItems.end() ? 0 : saved->second));
    // The views stay valid while _goals grows, because each goal is a separate heap object.
    _goalViews.push_back(_goals.back().get());
  }
  const auto allCompleted = [this] {
    return std::all_of(_goals.begin(), _goals.end(), [](const auto& goal) { return goal->IsCompleted().Value(); });
  };
  // A quest without goals is completed from the start.
  _isCompleted.SetValue(allCompleted());
  for (const auto& goal : _goals) {
    _disposables->Add(goal->IsCompleted().AsObservable().Subscribe([this, allCompleted](bool completed) {
      // A false value needs no handling: TryAdd refuses a completed goal, so completion is not
      // undone.
      if (completed) _isCompleted.SetValue(allCompleted());
    }));
    const std::string id = goal->Info().Item ? goal->Info().Item->Guid() : std::string();
    _disposables->Add(goal->Count().AsObservable().Subscribe([this, id](int count) {
      // The first value replays what the record holds: only a change is worth a save.
      const auto [entry, added] = _data->CollectedItems.try_emplace(id, count);
      if (!added && entry->second == count) return;
      entry->second = count;
      _dataController->Save();
    }));
  }

  // Counts down from the time left in the record, not from the full duration, so a stored quest
  // resumes.
  _timer->Initialize(_data->Time, 1.0f);
  _disposables->Add(_timer->OnTick().Subscribe([this](int secondsLeft) { OnTick(secondsLeft); }));
  _disposables->Add(_timer->OnEnd().Subscribe([this](platform::reactive::Unit) { End(); }));
}

void GardenQuest::Start() { _timer->Start(); }

void GardenQuest::OnTick(int secondsLeft) {
  // The credit below makes the timer publish again.
  if (_inTick) return;
  _inTick = true;
  const platform::DateTime now = platform::Clock::Current().UtcNow();
  // No frames run while the application is in the background, so the countdown misses that
  // time: the wall clock since the last tick tells how much. A clock set back credits nothing.
  const double wallSeconds = (now - _data->TimeUpdateAt).TotalSeconds();
  const double countedSeconds = static_cast<double>(_data->Time) - secondsLeft;
  // If the record holds 60, the tick says 59 and 31 seconds passed on the wall clock, 1 was
  // counted and 30 were missed, leaving about 29. Truncation ignores differences below one second.
  const double missed = std::trunc(wallSeconds - countedSeconds);
  if (missed > 0) {
    // Run out: the timer ends with this step.
    _timer->RemoveTime(static_cast<float>(missed));
    secondsLeft = static_cast<int>(std::ceil(_timer->GetCurrentTime()));
  }
  _time.SetValue(static_cast<float>(secondsLeft));
  // Both fields describe the same moment and must change together, or the next tick would measure
  // the missed time wrongly.
  _data->Time = static_cast<float>(secondsLeft);
  _data->TimeUpdateAt = now;
  _inTick = false;
}

int GardenQuest::TryPut(GardenItemModel& item, int count) {
  const auto goal = std::find_if(_goals.begin(), _goals.end(), [&](const auto& each) {
    return each->Info().Item && each->Info().Item->Guid() == item.Id();
  });
  const int held = item.CountValue();
  // A count of -1 means the whole stack. Asking for more than the stack holds takes nothing, while
  // asking for more than the goal needs takes part: with 5 held and 3 needed, -1 takes 3 and
  // leaves 2.
  if (count == 0 || count < -1 || goal == _goals.end() || held == 0 || held < count) return 0;
  if (count == -1) count = held;
  int taken = 0;
  // One unit at a time; once the goal is full the rest stays in the stack.
  while (taken < count && (*goal)->TryAdd(1)) {
    item.Remove(1);
    ++taken;
  }
  return taken;
}

bool GardenQuest::TryUpdate() {
  // Checking _ended first keeps a finished quest from charging coins again.
  if (_ended || !_user->IsEnoughCoins(_info->PriceUpdate)) return false;
  _user->RemoveCoins(_info->PriceUpdate);
  _timer->Stop();
  End();
  return true;
}

void GardenQuest::End() {
  if (_ended) return;
  // Set before notifying, so a subscriber that calls TryUpdate from the callback gets false.
  _ended = true;
  _onEnd.OnNext(this);
}

void GardenQuest::Release() {
  // Subscriptions go first, so nothing the timer might publish while stopping reaches this quest.
  if (_disposables) _disposables->Dispose();
  if (_timer) _timer->Stop();
}

}  // namespace Torvel::MiniGame::Garden
