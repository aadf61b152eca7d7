/*
 * Adds the actors of a fight to the ride fixture's player. A test makes spots and a boss, moves
 * the inherited rider into a trigger volume with WalkIn or damages the boss directly with Hit,
 * then reads the outcome as sets of object names or from the boss bar. The bar comes from the
 * inherited panel manager, so the helpers and the code under test must share that manager to see
 * the same panel.
 */
#pragma once

// A fight scene on the ride fixture: pickup spots, a melee boss and the boss bar as the shipped
// overlay shows it.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "characters/kit/ai/q_simple_melee_ai_controller.h"
#include "climb/characters/throw_trigger.h"
#include "foundation/panels/panel_types.h"
#include "minigames/testing/ride_fixture.h"
#include "platform/ui/selectable.h"
#include "ui/overlays/gameplay_overlays.h"
#include "ui/widgets/small_widgets.h"

namespace minigames::testing {

using Spot = Kordel::Script::Core::Throw::ThrowTrigger;
using Boss = Pelorn::qCharacterController::AI::qSimpleMeleeAI_Controller;
using Bar = Kordel::Script::UI::Controller::BossHealthOverlayController;

class FightFixture : public RideFixture {
 protected:
  // Spots stand 3 units apart along x at z 40: Spot0 at x 0, Spot2 at x 6. The distinct names are
  // what Names and Live report.
  std::vector<platform::Ref<Spot>> MakeSpots(int count) {
    std::vector<platform::Ref<Spot>> spots;
    for (int i = 0; i < count; ++i) {
      auto& go = GameObject::Create("Spot" + std::to_string(i));
      go.GetTransform().SetPosition({static_cast<float>(i) * 3, 0, 40});
      spots.emplace_back(&go.AddComponent<Spot>());
    }
    return spots;
  }
  static std::set<std::string> Names(const std::vector<platform::Ref<Spot>>& spots) {
    std::set<std::string> out;
    for (const auto& s : spots)
      if (s) out.insert(s->GetGameObject().Name());
    return out;
  }
  // Like Names, but leaves out spots whose own active flag is off; an inactive parent is not
  // considered.
  static std::set<std::string> Live(const std::vector<platform::Ref<Spot>>& spots) {
    std::set<std::string> out;
    for (const auto& s : spots)
      if (s && s->GetGameObject().ActiveSelf()) out.insert(s->GetGameObject().Name());
    return out;
  }

  template <class B = Boss>
  B& MakeBoss(Vector3 feet, int health = 30) {
    auto& go = GameObject::Create("Boss");
    // Kept inactive until the collider, body and _maxHealth are in place, so the boss starts up
    // with the requested health.
    go.SetActive(false);
    go.GetTransform().SetPosition(feet);
    auto& capsule = go.AddComponent<platform::physics::CapsuleCollider>();
    capsule.SetCenter({0, 1, 0});
    capsule.SetHeight(2);
    go.AddComponent<platform::physics::Rigidbody>().SetMass(60);
    auto& boss = go.AddComponent<B>();
    boss._maxHealth = health;
    go.SetActive(true);
    Steps(1);
    return boss;
  }
  static void Hit(Boss& boss, float damage = 10) {
    Pelorn::qCharacterController::qDamage hit;
    // The fraction is dropped: 10.9 deals 10.
    hit.damageValue = static_cast<int>(damage);
    boss.TakeDamage(hit);
  }

  // An inactive object at `at` with a trigger volume; the caller adds its component and activates it.
  static GameObject& Volume(const std::string& name, Vector3 at, Vector3 size, platform::physics::BoxCollider*& volume) {
    auto& go = GameObject::Create(name);
    go.SetActive(false);
    go.GetTransform().SetPosition(at);
    volume = &go.AddComponent<platform::physics::BoxCollider>();
    volume->SetSize(size);
    volume->SetIsTrigger(true);
    return go;
  }
  void WalkIn(Vector3 at) {
    rider->GetTransform().SetPosition(at + Vector3{0, 0.1f, 0});
    Steps(3);
  }

  std::shared_ptr<Bar> TheBar() { return panels.LoadPanel<Bar>(); }
  // Any state other than OPENED counts as not open, including one on the way there.
  bool BarOpen() { return TheBar()->GetPanel().State() == Corvane::PanelManager::PanelState::OPENED; }
  platform::ui::Slider& BarSlider() { return *TheBar()->Panel()._bossHealthSlider->_slider; }
};

}  // namespace minigames::testing
