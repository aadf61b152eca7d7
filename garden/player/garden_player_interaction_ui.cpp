/*
 * Switches the widget between nothing, a progress bar and an info text by means of a state machine
 * whose states show and hide the two groups. The setters change the state first and then write
 * their values, so a caller need not choose a state beforehand. An empty reference to a bar, text
 * or group is skipped, and the state changes all the same.
 */
#include "garden/player/garden_player_interaction_ui.h"

#include <string>

#include "garden/buildings/garden_building_views.h"

namespace Torvel::MiniGame::Garden {

namespace {

using Ui = GardenPlayerInteractionUI;
using UiState = IGardenState<Ui, Ui::State>;

void Show(const platform::Ref<platform::GameObject>& group, bool visible) {
  if (auto* object = group.Get()) object->SetActive(visible);
}

class DefaultState final : public UiState {
 public:
  Ui::State Id() const override { return Ui::State::Default; }
  // Hides both groups itself, whatever was visible before, and needs no Exit because it shows
  // nothing.
  void Enter(Ui& ui) override {
    Show(ui.ProgressGroup, false);
    Show(ui.InfoGroup, false);
  }
};

class ProgressBarState final : public UiState {
 public:
  Ui::State Id() const override { return Ui::State::ProgressBar; }
  void Enter(Ui& ui) override { Show(ui.ProgressGroup, true); }
  void Exit(Ui& ui) override { Show(ui.ProgressGroup, false); }
};

class InfoState final : public UiState {
 public:
  Ui::State Id() const override { return Ui::State::Info; }
  void Enter(Ui& ui) override { Show(ui.InfoGroup, true); }
  void Exit(Ui& ui) override { Show(ui.InfoGroup, false); }
};

}  // namespace

GardenPlayerInteractionUI::GardenPlayerInteractionUI() = default;
GardenPlayerInteractionUI::~GardenPlayerInteractionUI() = default;

void GardenPlayerInteractionUI::Initialize() {
  _machine = std::make_unique<GardenStateMachine<GardenPlayerInteractionUI, State>>(*this,
                                                                                    std::make_shared<DefaultState>());
  _machine->Add(std::make_shared<ProgressBarState>());
  _machine->Add(std::make_shared<InfoState>());
}

void GardenPlayerInteractionUI::SetState(State state) {
  // Builds the machine on demand, so the setters also work on a widget that was not initialized
  // explicitly.
  if (!_machine) Initialize();
  _machine->Set(state);
}

void GardenPlayerInteractionUI::SetProgress(float current, float total, int iteration) {
  SetState(State::ProgressBar);
  if (auto* bar = ProgressBar.Get()) {
    bar->SetTotal(total);
    bar->SetCurrent(current);
  }
  if (auto* count = CountProgressText.Get()) {
    count->SetText(std::to_string(iteration));
    // The text is written for 0 as well, but hidden: 3 shows "3", a following 0 hides the count,
    // and the next non-zero value brings it back.
    count->GetGameObject().SetActive(iteration != 0);
  }
}

void GardenPlayerInteractionUI::SetInfoText(const std::string& text) {
  SetState(State::Info);
  if (auto* info = InfoText.Get()) info->SetText(text);
}

}  // namespace Torvel::MiniGame::Garden
