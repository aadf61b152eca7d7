#pragma once

#include <memory>
#include <optional>
#include <typeindex>

#include "garden/data/garden_data.h"
#include "garden/growing/garden_plant_config.h"
#include "garden/items/garden_items_controller.h"
#include "garden/runtime/garden_timer.h"
#include "garden/state_machine/garden_state_machine.h"
#include "platform/core/date_time.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/subject.h"
#include "platform/reactive/unit.h"

namespace Torvel::MiniGame::Garden {

// The plant of one grow box: planted from a seed, watered when it needs water, counting its
// growing time down on its own timer (game time), ripe with an outcome drawn by weight, then
// harvested. It works on its saved record; its owner saves on its tick and state streams.
class GardenPlant {
 public:
  using Data = GardenPlantData;
  using StateId = std::type_index;
  using StateMachine = GardenStateMachine<GardenPlant, StateId>;

  class NoneState final : public GardenTypedState<GardenPlant, NoneState> {};
  class WaitWaterState final : public GardenTypedState<GardenPlant, WaitWaterState> {};
  class GrowedState final : public GardenTypedState<GardenPlant, GrowedState> {};
  // Counts Data.GrowingData.Time down, rewriting the record on every whole second.
  class GrowingState final : public GardenTypedState<GardenPlant, GrowingState> {
   public:
    GrowingState(GardenTimer& timer, platform::reactive::CompositeDisposable& disposables);
    void Enter(GardenPlant& plant) override;
    void Exit(GardenPlant& plant) override;
    platform::reactive::Observable<int> OnTick() const { return _tick.AsObservable(); }
    platform::reactive::Observable<platform::reactive::Unit> OnEnd() const { return _end.AsObservable(); }

   private:
    void Tick(int seconds);

    GardenTimer* _timer;
    GardenPlant* _plant = nullptr;
    platform::reactive::Subject<int> _tick;
    platform::reactive::Subject<platform::reactive::Unit> _end;
  };

  explicit GardenPlant(std::unique_ptr<GardenTimer> timer);
  ~GardenPlant();
  GardenPlant(const GardenPlant&) = delete;
  GardenPlant& operator=(const GardenPlant&) = delete;

  // Applies the time away since the record was written, then enters the saved state. A record
  // naming no plant state starts empty; a ripe one whose outcome is not among the box's draws
  // a new one (both logged).
  void Initialize(const GardenPlantConfig& config, std::shared_ptr<Data> data);

  bool TryGrow(GardenItemModel& item);
  bool TryWater(GardenItemModel& item);
  bool CanHarvest() const;
  // The outcome (null when the box had none to draw) and back to empty.
  bool TryHarvest(const GardenHarvestedPlantInfo*& info);
  // The time away from the garden, by the UTC clock, applied to a growing record.
  void OfflineGrowing();

  // The pure part of OfflineGrowing: a record not growing loses its growing data; a growing one
  // whose time ran out is set ripe (true: the caller draws the outcome), else loses the whole
  // seconds elapsed. A clock that went back counts as no time.
  static bool ApplyOfflineTime(Data& data, platform::DateTime utcNow);

  // The application going to (true) and back from the background while the garden is open:
  // game time stands still there, so the time away is credited to a growing plant on return.
  void ApplicationPause(bool paused);

  // Whole seconds left, from the growing state.
  platform::reactive::Observable<int> OnGrowing() const { return _growingState->OnTick(); }
  platform::reactive::Observable<platform::reactive::Unit> OnGrowed() const { return _onGrowed.AsObservable(); }
  const IGardenStateMachineObservable<StateId>& StateObservable() const { return *_stateMachine; }
  StateId CurrentState() const { return _stateMachine->Current(); }
  // The outcome of the current or last harvest.
  const GardenHarvestedPlantInfo* HarvestedInfo() const { return _harvestedInfo; }
  const GardenPlantConfig& Config() const { return _config; }
  platform::reactive::CompositeDisposable& Disposables() { return *_disposables; }
  const std::shared_ptr<Data>& GetData() const { return _data; }
  GardenTimer& Timer() { return *_timer; }

 private:
  // The timer's end: the outcome drawn and stored, ripe, then OnGrowed.
  void Ripen();
  // Draws and stores an outcome; false when the box has none.
  bool DrawHarvested();
  void StartGrowing();
  void RepairRecord();

  std::unique_ptr<GardenTimer> _timer;
  std::unique_ptr<platform::reactive::CompositeDisposable> _disposables;
  GardenPlantConfig _config;
  std::shared_ptr<Data> _data;
  std::unique_ptr<StateMachine> _stateMachine;
  std::shared_ptr<GrowingState> _growingState;
  const GardenHarvestedPlantInfo* _harvestedInfo = nullptr;
  platform::reactive::Subject<platform::reactive::Unit> _onGrowed;
  std::optional<platform::DateTime> _pausedAt;
};

}  // namespace Torvel::MiniGame::Garden
