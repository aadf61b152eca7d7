/*
 * Moves one plant through empty, waiting for water, growing and ripe on a state machine, and keeps
 * its growing data and outcome in a shared saved record. Initialize must run first, because it
 * builds the machine, the growing state and their subscriptions. Timer ticks write the seconds
 * left into the record, and the timer's end leads to Ripen. Time the timer did not count is taken
 * off by the record's UTC stamp on loading and by the pause stamp on return. The record's State is
 * set here only by repair and offline time; later changes reach it through a listener on
 * StateObservable.
 */
#include "garden/growing/garden_plant.h"

#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/log.h"

namespace Torvel::MiniGame::Garden {

namespace {

platform::DateTime UtcNow() { return platform::Clock::Current().UtcNow(); }

bool IsPlantState(const std::type_index& id) {
  return id == typeid(GardenPlant::NoneState) || id == typeid(GardenPlant::WaitWaterState) ||
         id == typeid(GardenPlant::GrowingState) || id == typeid(GardenPlant::GrowedState);
}

}  // namespace

GardenPlant::GrowingState::GrowingState(GardenTimer& timer, platform::reactive::CompositeDisposable& disposables)
    : _timer(&timer) {
  _timer->SetInterval(1);
  disposables.Add(_timer->OnTick().Subscribe([this](int seconds) { Tick(seconds); }));
  disposables.Add(_timer->OnEnd().Subscribe([this](platform::reactive::Unit) { _end.OnNext(); }));
}

// Start can tick, and for a time of 1 or less even end, before it returns, so _plant is set first;
// without it the first tick would miss the record.
void GardenPlant::GrowingState::Enter(GardenPlant& plant) {
  _plant = &plant;
  _timer->SetTime(static_cast<float>(plant._data->GrowingData->Time));
  _timer->Start();
}

void GardenPlant::GrowingState::Exit(GardenPlant&) { _timer->Stop(); }

void GardenPlant::GrowingState::Tick(int seconds) {
  if (_plant && _plant->_data->GrowingData) {
    _plant->_data->GrowingData->TimeUpdateAt = UtcNow();
    _plant->_data->GrowingData->Time = seconds;
  }
  // Sent after the rewrite, so a listener that saves stores the new time.
  _tick.OnNext(seconds);
}

GardenPlant::GardenPlant(std::unique_ptr<GardenTimer> timer) : _timer(std::move(timer)) {}

GardenPlant::~GardenPlant() {
  if (_disposables) _disposables->Dispose();
  if (_timer) _timer->Stop();
}

void GardenPlant::Initialize(const GardenPlantConfig& config, std::shared_ptr<Data> data) {
  if (_disposables) _disposables->Dispose();
  _disposables = std::make_unique<platform::reactive::CompositeDisposable>();
  _config = config;
  _data = std::move(data);
  _harvestedInfo = nullptr;
  _stateMachine = std::make_unique<StateMachine>(*this, std::make_shared<NoneState>());
  _growingState = std::make_shared<GrowingState>(*_timer, *_disposables);
  _stateMachine->Add(_growingState);
  _stateMachine->Add(std::make_shared<GrowedState>());
  _stateMachine->Add(std::make_shared<WaitWaterState>());
  _disposables->Add(_growingState->OnEnd().Subscribe([this](platform::reactive::Unit) { Ripen(); }));

  // Repair comes first so that GrowingState has data to enter with, then the time away, which can
  // turn the record ripe; the state is set last, once the outcome has been looked up or drawn.
  RepairRecord();
  OfflineGrowing();
  if (_data->State == TypeToken::Of<GrowedState>()) {
    const std::string id = _data->GrowedData ? _data->GrowedData->HarvestedId : std::string();
    _harvestedInfo = _config.FindHarvested(id);
    if (!_harvestedInfo) {
      // An outcome taken out of the box since: the plant stays ripe with a new one.
      platform::Log::Warning("[Garden] Unknown harvested plant id: " + id + ", drawing a new one");
      DrawHarvested();
    }
  }
  _stateMachine->Set(_data->State);
}

void GardenPlant::RepairRecord() {
  if (!IsPlantState(_data->State)) {
    platform::Log::Warning("[Garden] A saved plant names no plant state; it starts empty");
    _data->State = TypeToken::Of<NoneState>();
    _data->GrowingData.reset();
  }
  if (_data->State == TypeToken::Of<GrowingState>() && !_data->GrowingData) {
    platform::Log::Warning("[Garden] A growing plant was saved without its time; it grows again from the start");
    _data->GrowingData = Data::Growing{_config.GrowingTime, UtcNow()};
  }
}

bool GardenPlant::ApplyOfflineTime(Data& data, platform::DateTime utcNow) {
  if (data.State != TypeToken::Of<GrowingState>()) {
    data.GrowingData.reset();
    return false;
  }
  if (!data.GrowingData) return false;
  Data::Growing& growing = *data.GrowingData;
  // A clock set back between two starts would otherwise lengthen the growth.
  const double elapsed = std::max(0.0, (utcNow - growing.TimeUpdateAt).TotalSeconds());
  if (elapsed >= growing.Time) {
    data.GrowingData.reset();
    data.State = TypeToken::Of<GrowedState>();
    return true;
  }
  // 6 s left and 5.999 s away leave 6 - 5 = 1, so a plant still growing has at least one second.
  // TimeUpdateAt waits for the next tick: a second call before it would subtract the same time
  // again.
  growing.Time -= static_cast<int>(std::trunc(elapsed));
  return false;
}

void GardenPlant::OfflineGrowing() {
  if (ApplyOfflineTime(*_data, UtcNow())) DrawHarvested();
}

bool GardenPlant::DrawHarvested() {
  _harvestedInfo = _config.DrawHarvested();
  if (!_harvestedInfo) {
    platform::Log::Error("[Garden] A ripe plant has no harvest to draw");
    // The old outcome is cleared; the plant still turns ripe, and its harvest yields null.
    _data->GrowedData.reset();
    return false;
  }
  _data->GrowedData = Data::Growed{_harvestedInfo->Guid()};
  return true;
}

void GardenPlant::Ripen() {
  // The outcome is drawn before the state changes, so listeners on the ripe state can read it.
  DrawHarvested();
  _stateMachine->Set(typeid(GrowedState));
  _onGrowed.OnNext();
}

bool GardenPlant::TryGrow(GardenItemModel& item) {
  if (CurrentState() != typeid(NoneState)) return false;
  if (item.Info().Type != GardenItemType::Seed || item.CountValue() <= 0) return false;
  if (!_config.Seed || item.Id() != _config.Seed->Guid()) return false;
  // Taken only after every check has passed, so a refused item keeps its count.
  item.Remove(1);
  if (_config.NeedsWater) {
    _stateMachine->Set(typeid(WaitWaterState));
  } else {
    StartGrowing();
  }
  return true;
}

bool GardenPlant::TryWater(GardenItemModel& item) {
  if (CurrentState() != typeid(WaitWaterState) || !_config.NeedsWater) return false;
  if (item.Info().Type != GardenItemType::BucketOfWater || item.CountValue() <= 0) return false;
  item.Remove(1);
  StartGrowing();
  return true;
}

void GardenPlant::StartGrowing() {
  // Enter reads this time, so it is stored before the state is set.
  _data->GrowingData = Data::Growing{_config.GrowingTime, UtcNow()};
  _stateMachine->Set(typeid(GrowingState));
}

bool GardenPlant::CanHarvest() const { return CurrentState() == typeid(GrowedState); }

bool GardenPlant::TryHarvest(const GardenHarvestedPlantInfo*& info) {
  info = nullptr;
  if (!CanHarvest()) return false;
  info = _harvestedInfo;
  _stateMachine->Set(typeid(NoneState));
  return true;
}

void GardenPlant::ApplicationPause(bool paused) {
  if (paused) {
    _pausedAt = UtcNow();
    return;
  }
  if (!_pausedAt) return;
  const double away = std::max(0.0, (UtcNow() - *_pausedAt).TotalSeconds());
  _pausedAt.reset();
  if (CurrentState() != typeid(GrowingState)) return;
  // 10.6 s away credits 10; anything under a second, or a clock set back, credits nothing.
  const float credit = static_cast<float>(std::floor(away));
  if (credit < 1) return;
  if (credit >= _timer->GetCurrentTime()) {
    _timer->Stop();
    Ripen();
    return;
  }
  // Publishes the new whole seconds, which rewrite the record as a tick does.
  _timer->RemoveTime(credit);
}

}  // namespace Torvel::MiniGame::Garden
