#pragma once

#include <memory>

#include "garden/data/garden_data_controller.h"
#include "garden/framework/garden_module.h"
#include "garden/runtime/garden_event_bus.h"
#include "platform/engine/routine.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/reactive_property.h"

namespace Torvel::MiniGame::Garden {

// The garden coin balance. Every value it takes, the first one included, is stored and saved.
class GardenUserController {
 public:
  using InjectConstructor = platform::di::Constructor<GardenDataController&, GardenEventBus&>;
  GardenUserController(GardenDataController& data, GardenEventBus& bus) : _data(&data), _bus(&bus) {}
  ~GardenUserController();

  // The balance; a new subscriber gets the current value at once. Empty before InitializeAsync.
  platform::reactive::Observable<int> Coins() const;
  int CoinsCount() const { return _coins ? _coins->Value() : _data->GetCoinsCount(); }
  bool IsEnoughCoins(int count) const { return CoinsCount() >= count; }
  // Publishes GardenCoinsChangedAnalyticsEvent (new balance, count).
  void AddCoins(int count);
  // Nothing (no event) when the balance is below count; else the event carries minus count.
  void RemoveCoins(int count);

  platform::Routine InitializeAsync();
  void Dispose();

 private:
  GardenDataController* _data;
  GardenEventBus* _bus;
  std::unique_ptr<platform::reactive::ReactiveProperty<int>> _coins;
  std::unique_ptr<platform::reactive::CompositeDisposable> _disposables;
};

class GardenUserModule final : public IGardenModule {
 public:
  using InjectConstructor = platform::di::Constructor<GardenUserController&>;
  explicit GardenUserModule(GardenUserController& controller) : _controller(&controller) {}

  platform::Routine InitializeAsync() override { return _controller->InitializeAsync(); }
  platform::Routine ReleaseAsync() override;

 private:
  GardenUserController* _controller;
};

}  // namespace Torvel::MiniGame::Garden
