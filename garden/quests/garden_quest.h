#pragma once

#include <memory>
#include <vector>

#include "garden/data/garden_data.h"
#include "garden/data/garden_data_controller.h"
#include "garden/items/garden_items_controller.h"
#include "garden/quests/garden_quest_info.h"
#include "garden/runtime/garden_timer.h"
#include "garden/user/garden_user_controller.h"
#include "platform/di/object_resolver.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/reactive_property.h"
#include "platform/reactive/subject.h"

namespace Torvel::MiniGame::Garden {

// One goal of a running quest, as the board shows it.
class IGardenQuestGoal {
 public:
  virtual ~IGardenQuestGoal() = default;
  virtual const GardenQuestInfo::Goal& Info() const = 0;
  // Units handed in; replays the current value.
  virtual const platform::reactive::IReadOnlyReactiveProperty<int>& Count() const = 0;
  virtual const platform::reactive::IReadOnlyReactiveProperty<bool>& IsCompleted() const = 0;
};

// A running quest, as its board uses it.
class IGardenQuest {
 public:
  virtual ~IGardenQuest() = default;
  virtual const GardenQuestInfo& Info() const = 0;
  virtual const platform::reactive::IReadOnlyReactiveProperty<bool>& IsCompleted() const = 0;
  // Whole seconds of lifetime left.
  virtual const platform::reactive::IReadOnlyReactiveProperty<float>& Time() const = 0;
  // In the info's goal order.
  virtual const std::vector<const IGardenQuestGoal*>& Goals() const = 0;
  // Hands up to `count` units of the stack (-1: the whole stack) to the goal of its item and
  // returns how many were taken: 0 when refused (no such goal, the goal full, the stack empty or
  // holding fewer than `count`).
  virtual int TryPut(GardenItemModel& item, int count) = 0;
  // Pays the refresh price and ends the quest now; false when the coins fall short.
  virtual bool TryUpdate() = 0;
};

class GardenQuestGoal final : public IGardenQuestGoal {
 public:
  GardenQuestGoal(const GardenQuestInfo::Goal& info, int collected)
      : _info(&info), _count(collected), _isCompleted(collected == info.Count) {}

  const GardenQuestInfo::Goal& Info() const override { return *_info; }
  const platform::reactive::IReadOnlyReactiveProperty<int>& Count() const override { return _count; }
  const platform::reactive::IReadOnlyReactiveProperty<bool>& IsCompleted() const override { return _isCompleted; }

  // Adds up to the goal's count; false once the goal is full.
  bool TryAdd(int count);

 private:
  const GardenQuestInfo::Goal* _info;
  platform::reactive::ReactiveProperty<int> _count;
  platform::reactive::ReactiveProperty<bool> _isCompleted;
};

// A quest on one board: its goals, its lifetime and the record they write through to.
class GardenQuest final : public IGardenQuest {
 public:
  using InjectConstructor = platform::di::Constructor<GardenUserController&, GardenDataController&,
                                                      std::shared_ptr<GardenTimer>, std::shared_ptr<const GardenQuestInfo>>;
  GardenQuest(GardenUserController& user, GardenDataController& data, std::shared_ptr<GardenTimer> timer,
              std::shared_ptr<const GardenQuestInfo> info);
  ~GardenQuest();
  GardenQuest(const GardenQuest&) = delete;
  GardenQuest& operator=(const GardenQuest&) = delete;

  const GardenQuestInfo& Info() const override { return *_info; }
  const std::shared_ptr<const GardenQuestInfo>& InfoPtr() const { return _info; }
  const platform::reactive::IReadOnlyReactiveProperty<bool>& IsCompleted() const override { return _isCompleted; }
  const platform::reactive::IReadOnlyReactiveProperty<float>& Time() const override { return _time; }
  const std::vector<const IGardenQuestGoal*>& Goals() const override { return _goalViews; }
  int TryPut(GardenItemModel& item, int count) override;
  bool TryUpdate() override;

  // The record's counts and lifetime; the record is kept and written to from here on.
  void Initialize(std::shared_ptr<GardenQuestData> record);
  // Starts the lifetime's countdown.
  void Start();
  // Drops the subscriptions; the timer stops.
  void Release();
  // Once, when the lifetime runs out or the quest is refreshed.
  platform::reactive::Observable<GardenQuest*> OnEnd() const { return _onEnd.AsObservable(); }

  GardenQuestData& Data() const { return *_data; }
  const std::shared_ptr<GardenQuestData>& DataPtr() const { return _data; }

 private:
  void OnTick(int secondsLeft);
  void End();

  GardenUserController* _user;
  GardenDataController* _dataController;
  std::shared_ptr<GardenTimer> _timer;
  std::shared_ptr<const GardenQuestInfo> _info;
  std::shared_ptr<GardenQuestData> _data;
  std::vector<std::unique_ptr<GardenQuestGoal>> _goals;
  std::vector<const IGardenQuestGoal*> _goalViews;
  platform::reactive::ReactiveProperty<bool> _isCompleted{false};
  platform::reactive::ReactiveProperty<float> _time{0.0f};
  platform::reactive::Subject<GardenQuest*> _onEnd;
  std::unique_ptr<platform::reactive::CompositeDisposable> _disposables;
  bool _ended = false;
  bool _inTick = false;
};

}  // namespace Torvel::MiniGame::Garden
