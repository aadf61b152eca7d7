#pragma once

// A building's saved state: its record in the garden record and its state machine kept in step.

#include <memory>
#include <string>
#include <typeindex>

#include "garden/data/garden_data_controller.h"
#include "platform/reactive/disposable.h"

namespace Torvel::MiniGame::Garden {

// The building's record (made by makeDefault the first time; the garden record keeps it for the
// whole visit), its saved state entered, then every state change written back and saved.
// Restoring comes before the subscription, so it saves nothing.
template <typename TData, typename TStates, typename TMakeDefault>
TData* BindSavedState(GardenDataController& data, const std::string& id, TStates& states,
                      platform::reactive::CompositeDisposable& disposables, TMakeDefault makeDefault) {
  TData* record = data.GetBuildingData<TData>(id);
  if (!record) {
    std::shared_ptr<TData> fresh = makeDefault(id);
    record = fresh.get();
    data.AddBuildingData(std::move(fresh));
  }
  states.Set(record->State);
  GardenDataController* saves = &data;
  disposables.Add(states.OnStateChanged().Subscribe([record, saves](std::type_index state) {
    record->State = state;
    saves->Save();
  }));
  return record;
}

}  // namespace Torvel::MiniGame::Garden
