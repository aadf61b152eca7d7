/*
 * Drives what one grow box shows by mirroring a plant's state through the box's own state machine.
 * Initialize subscribes to the plant and passes its state changes to the machine, whose states
 * call the Show methods to switch scene objects on and off. Countdown ticks bypass the machine and
 * go straight to the bar and the text. Scene references may be unassigned, so they are tested
 * before use. Until Initialize has run, Lock and Unlock do nothing.
 */
#include "garden/growing/garden_grow_box.h"

#include <string>

#include "platform/content/instantiate.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"

namespace Torvel::MiniGame::Garden {

namespace {

using BoxState = IGardenState<GardenGrowBox, std::type_index>;

// A box state under its plant state's id, so a plant state sets the box directly.
template <typename PlantState>
class PlantBoxState : public BoxState {
 public:
  using Effect = void (GardenGrowBox::*)(bool entering);
  explicit PlantBoxState(Effect effect) : _effect(effect) {}
  std::type_index Id() const override { return typeid(PlantState); }
  // One effect covers both directions. Going from waiting to growing turns GrowPoint off and then
  // on again, so the box relies on Exit running before the next Enter.
  void Enter(GardenGrowBox& box) override { (box.*_effect)(true); }
  void Exit(GardenGrowBox& box) override { (box.*_effect)(false); }

 private:
  Effect _effect;
};

class EmptyBoxState final : public BoxState {
 public:
  // There is no Exit here: the next state's Enter turns on what it needs.
  std::type_index Id() const override { return typeid(GardenPlant::NoneState); }
  void Enter(GardenGrowBox& box) override { box.ShowEmpty(); }
};

void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

GardenGrowBox::GardenGrowBox() = default;
GardenGrowBox::~GardenGrowBox() = default;

void GardenGrowBox::Initialize(GardenPlant& plant, std::shared_ptr<platform::render::Material> rarityMaterial,
                               std::shared_ptr<platform::render::Material> grayMaterial) {
  // Drops handlers tied to a previous plant, so a repeated call does not leave the box following
  // two.
  _plantSubscriptions.Clear();
  _plant = &plant;
  _rarityMaterial = std::move(rarityMaterial);
  _grayMaterial = std::move(grayMaterial);
  _machine = std::make_unique<GardenStateMachine<GardenGrowBox, StateId>>(*this, std::make_shared<EmptyBoxState>());
  _machine->Add(std::make_shared<PlantBoxState<GardenPlant::WaitWaterState>>(&GardenGrowBox::ShowWaitingForWater));
  _machine->Add(std::make_shared<PlantBoxState<GardenPlant::GrowingState>>(&GardenGrowBox::ShowGrowing));
  _machine->Add(std::make_shared<PlantBoxState<GardenPlant::GrowedState>>(&GardenGrowBox::ShowRipe));
  _machine->Add(std::make_shared<LockedState>());

  if (TimeProgressBar) {
    TimeProgressBar->SetTotal(static_cast<float>(plant.Config().GrowingTime));
    TimeProgressBar->SetCurrent(0);
  }
  const platform::reactive::Disposable subscriptions[] = {
      plant.OnGrowing().Subscribe([this](int seconds) { ShowTime(seconds); }),
      plant.OnGrowed().Subscribe([this](platform::reactive::Unit) { PlayCloud(); }),
      plant.StateObservable().OnStateChanged().Subscribe([this](StateId state) {
        if (state == typeid(GardenPlant::GrowedState)) PlayCloud();
        _machine->Set(state);
      }),
  };
  // Two owners hold the same subscription, so it ends with whichever of plant and box goes first.
  for (const auto& subscription : subscriptions) {
    plant.Disposables().Add(subscription);
    _plantSubscriptions.Add(subscription);
  }
  // Comes last because entering the ripe state reads _plant for the model and needs the states
  // registered above.
  _machine->Set(plant.CurrentState());
}

GardenGrowBox::StateId GardenGrowBox::CurrentState() const {
  return _machine ? _machine->Current() : StateId(typeid(GardenPlant::NoneState));
}

void GardenGrowBox::Lock() {
  if (_machine) _machine->Set(typeid(LockedState));
}

// Shows the box as empty without reading the plant's state; the next change the plant reports
// moves it on.
void GardenGrowBox::Unlock() {
  if (_machine) _machine->Set(typeid(GardenPlant::NoneState));
}

void GardenGrowBox::OnDestroy() { _plantSubscriptions.Dispose(); }

void GardenGrowBox::ShowTime(int seconds) {
  // The seconds count down: with GrowingTime 60 and 45 left, the bar stands at 15 of 60.
  if (_plant && TimeProgressBar)
    TimeProgressBar->SetCurrent(static_cast<float>(_plant->Config().GrowingTime - seconds));
  if (TimeText) TimeText->SetText(std::to_string(seconds) + " sec");
}

void GardenGrowBox::PlayCloud() {
  if (CloudParticle) CloudParticle->Play();
}

void GardenGrowBox::SetZoneEnabled(bool enabled) {
  if (!TriggerGrow) return;
  if (platform::physics::BoxCollider* zone = TriggerGrow->Collider()) zone->SetEnabled(enabled);
}

void GardenGrowBox::ShowEmpty() {
  if (PlantContainer) PlantContainer->GetGameObject().SetActive(false);
  SetActive(PlantSeedTempObject, false);
  SetActive(WaterToGrowObject, false);
  SetActive(GrowProgressObject, false);
  SetActive(GrowPoint, false);
  SetZoneEnabled(true);
}

void GardenGrowBox::ShowWaitingForWater(bool entering) {
  if (entering) {
    SetActive(PlantSeedTempObject, true);
    SetActive(GrowPoint, true);
    SetActive(WaterToGrowObject, true);
    return;
  }
  // PlantSeedTempObject stays on because the seed is still shown during growth; ShowEmpty turns it
  // off if the plant goes back to none.
  SetActive(GrowProgressObject, false);
  SetActive(WaterToGrowObject, false);
  SetActive(GrowPoint, false);
}

void GardenGrowBox::ShowGrowing(bool entering) {
  if (InteractBoxView) InteractBoxView->SetVisibleOutline(!entering);
  SetActive(PlantSeedTempObject, entering);
  SetActive(GrowProgressObject, entering);
  SetActive(GrowPoint, entering);
}

void GardenGrowBox::ShowRipe(bool entering) {
  if (PlantContainer) PlantContainer->GetGameObject().SetActive(entering);
  if (InteractBoxView) InteractBoxView->SetVisibleOutline(!entering);
  if (!entering) {
    // The copy belongs to the box, so it is destroyed on leaving; clearing the reference makes
    // RipeModel return null.
    if (_ripeModel) platform::Object::Destroy(_ripeModel.Get());
    _ripeModel = nullptr;
    return;
  }
  const GardenHarvestedPlantInfo* info = _plant ? _plant->HarvestedInfo() : nullptr;
  // Without plant info, a template or a container the box still counts as ripe, just with no
  // model.
  if (!info || !info->Template || !PlantContainer) return;
  _ripeModel = platform::Instantiate(*info->Template, PlantContainer.Get(), false);
  if (_ripeModel) _ripeModel->GetTransform().SetLocalPosition(platform::Vector3{0, 0, 0});
}

void GardenGrowBox::ShowLocked(bool entering) {
  if (InteractBoxView) InteractBoxView->SetVisibleOutline(!entering);
  SetZoneEnabled(!entering);
}

}  // namespace Torvel::MiniGame::Garden
