/*
 * Keeps the coin balance in a reactive property seeded from the data controller, with a
 * subscription that writes its values back there. InitializeAsync must run first: until then
 * AddCoins and RemoveCoins do nothing. A change reaches the property before the event bus, so the
 * event carries the new balance.
 */
#include "garden/user/garden_user_controller.h"

#include "garden/events/garden_events.h"

namespace Torvel::MiniGame::Garden {

GardenUserController::~GardenUserController() { Dispose(); }

platform::reactive::Observable<int> GardenUserController::Coins() const {
  if (!_coins) return platform::reactive::Empty<int>();
  return _coins->AsObservable();
}

platform::Routine GardenUserController::InitializeAsync() {
  _disposables = std::make_unique<platform::reactive::CompositeDisposable>();
  _coins = std::make_unique<platform::reactive::ReactiveProperty<int>>(_data->GetCoinsCount());
  GardenDataController* data = _data;
  _disposables->Add(_coins->AsObservable().Subscribe([data](int count) { data->SetCoinsCount(count); }));
  co_await platform::NextFrame{};
}

void GardenUserController::AddCoins(int count) {
  if (!_coins) return;
  _coins->SetValue(_coins->Value() + count);
  _bus->Publish(GardenCoinsChangedAnalyticsEvent(_coins->Value(), count));
}

void GardenUserController::RemoveCoins(int count) {
  // A count equal to the balance passes: 10 minus 10 leaves 0 and publishes (0, -10).
  if (!_coins || _coins->Value() < count) return;
  _coins->SetValue(_coins->Value() - count);
  _bus->Publish(GardenCoinsChangedAnalyticsEvent(_coins->Value(), -count));
}

// Can run twice, on the module's release and again from the destructor.
void GardenUserController::Dispose() {
  if (_disposables) _disposables->Dispose();
}

platform::Routine GardenUserModule::ReleaseAsync() {
  _controller->Dispose();
  co_await platform::NextFrame{};
}

}  // namespace Torvel::MiniGame::Garden
