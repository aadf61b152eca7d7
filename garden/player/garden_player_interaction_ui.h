#pragma once

#include <memory>
#include <string>

#include "garden/buildings/garden_building_views.h"
#include "garden/state_machine/garden_state_machine.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/ui/graphic.h"

namespace Torvel::MiniGame::Garden {

// The widget over the player's head through which the buildings talk to the player.
class GardenPlayerInteractionUI : public platform::Behaviour {
 public:
  enum class State { Default = 0, ProgressBar = 1, Info = 2 };

  platform::Ref<GardenProgressBar> ProgressBar;
  platform::Ref<platform::ui::Text> CountProgressText;
  platform::Ref<platform::ui::Text> InfoText;
  platform::Ref<platform::GameObject> ProgressGroup;
  platform::Ref<platform::GameObject> InfoGroup;

  GardenPlayerInteractionUI();
  ~GardenPlayerInteractionUI() override;

  // Builds the state machine, which starts in Default.
  void Initialize();
  // Empty before Initialize.
  IGardenStateMachineObservable<State>* StateObservable() const { return _machine.get(); }
  void SetState(State state);
  // The bar's total, then its current value; the count text only when the iteration is not 0.
  void SetProgress(float current, float total, int iteration);
  void SetInfoText(const std::string& text);

 private:
  std::unique_ptr<GardenStateMachine<GardenPlayerInteractionUI, State>> _machine;
};

}  // namespace Torvel::MiniGame::Garden
