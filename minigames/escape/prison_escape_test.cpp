// The prison-escape map's room and trash arena as the map holds them, played headless through
// their walk-in buttons and the scene event lists that wire them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/npc/interaction_character.h"
#include "minigames/escape/escape_boss_fight.h"
#include "minigames/escape/escape_puzzles.h"
#include "minigames/escape/escape_trigger.h"
#include "minigames/testing/fight_fixture.h"
#include "minigames/trash/trash_encounter.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/render/renderer.h"

namespace minigames::testing {
namespace {

namespace E = Kordel::Script::Core::Escape;
namespace P = Kordel::Script::Core::Escape::Puzzle;
namespace T = Kordel::Script::Core::MiniGames::Trash;
namespace Npc = Kordel::Script::Core::Npc;

// Loads one map at a time and drives it as a player would: the helpers place the rider, step the
// simulation and fire the pointer's event, so the map's own triggers and event lists do the rest.
// Load must run first, because the lookups start from the map it stores.
class PrisonEscapeTest : public FightFixture {
 protected:
  // Returns null only when the template cannot be loaded. The copy is made under an inactive
  // holder so that its components stay dormant until their managers are assigned; switching the
  // holder on earlier would let them start without one.
  GameObject* Load(const std::string& path) {
    auto source = platform::Resources::Load<platform::Template>(path);
    EXPECT_TRUE(source) << path;
    if (!source) return nullptr;
    auto& holder = GameObject::Create("Map");
    holder.SetActive(false);
    GameObject* root = platform::Instantiate(*source, &holder.GetTransform(), false).Get();
    // What the map's scope injects.
    for (auto* c : root->GetComponentsInChildren<E::EscapePlatformTrigger>(true)) c->_playerManager = players;
    for (auto* c : root->GetComponentsInChildren<E::ZiplineTriggerAction>(true)) c->_playerManager = players;
    for (auto* c : root->GetComponentsInChildren<E::EscapeBossFightTrigger>(true)) c->_panelManager = &panels;
    for (auto* c : root->GetComponentsInChildren<T::TrashBossEncounterTrigger>(true)) c->_panelManager = &panels;
    for (auto* c : root->GetComponentsInChildren<Trig::TargetPointer>(true)) c->_panelManager = &panels;
    holder.SetActive(true);
    // Two steps let the freshly activated map start up before a test looks at it.
    Steps(2);
    map = root;
    return root;
  }
  // Finds a component by the slash-separated path of its object below the map's root, such as
  // "Cell/CellButton".
  template <class C>
  C& Named(const std::string& name) {
    auto* t = map->GetTransform().Find(name);
    EXPECT_NE(t, nullptr) << name;
    auto* component = t ? t->GetGameObject().GetComponent<C>() : nullptr;
    EXPECT_NE(component, nullptr) << name;
    return *component;
  }
  Transform& At(const std::string& name) {
    auto* t = map->GetTransform().Find(name);
    EXPECT_NE(t, nullptr) << name;
    return *t;
  }
  // Detaches the rider first, keeping its world pose, since a ride may have parented it to a
  // moving deck. The velocity is cleared so that earlier motion does not carry it off the spot,
  // and the three steps give the physics time to notice the new overlap.
  void WalkTo(const Transform& at) {
    rider->GetTransform().SetParent(nullptr, true);
    rider->GetTransform().SetPosition(at.Position() + Vector3{0, 0.1f, 0});
    body->SetVelocity({});
    Steps(3);
  }
  // Uses the pointer canvas as a place away from the buttons. Leaving a button matters before it
  // is pressed again, since the next walk then counts as a fresh entry.
  void WalkAway() { WalkTo(At("PointerCanvas")); }
  // Into the button, then a press of the pointer that shows over it.
  void Press(const std::string& name) {
    SCOPED_TRACE(name);
    auto& button = Named<Trig::PlayerTriggerButton>(name);
    WalkTo(button.GetTransform());
    // A failed ASSERT here returns from Press alone; the calling test carries on, and the trace
    // above names the button in the failure.
    ASSERT_TRUE(button.IsPlayerInside());
    // Takes the first pointer in the map, inactive ones included, whichever button was entered, so
    // this relies on the buttons sharing that pointer.
    auto* pointer = map->GetComponentsInChildren<Trig::TargetPointer>(true).front();
    ASSERT_TRUE(pointer->GetGameObject().ActiveSelf()) << "the pointer shows";
    // Fires the pointer's event directly, with no click sent through the UI.
    pointer->OnButtonPressed.Invoke();
    Steps(1);
  }

  // Root of the loaded map, null until Load succeeds.
  GameObject* map = nullptr;
};

// Plays the stations in map order within one load, so each part starts from the state and rider
// position the one before it left behind.
TEST_F(PrisonEscapeTest, TheRoomIsEscapedFromTheCellThroughTheBossFight) {
  ASSERT_NE(Load("Maps/PrisonEscape/Room"), nullptr);
  // Read before the press, because the door is checked by how far it moved and not by an absolute
  // position.
  const float doorX = At("Cell/CellDoor").Position().x;
  Press("Cell/CellButton");
  StepSeconds(1.6);
  EXPECT_NEAR(At("Cell/CellDoor").Position().x, doorX + 4, 1e-3) << "the cell door slid aside";

  // Levers: the middle one first (wrong), then the outer ones, then the middle back.
  auto& gate = At("LeverPuzzle/Gate");
  const float gateY = gate.Position().y;
  // Order 1, 0, 2 leaves all three levers on, and the gate must stay shut. Pressing lever 1 again
  // below turns it off, which leaves 0 and 2 on and solves the puzzle.
  for (const char* lever : {"LeverPuzzle/Lever1/Button", "LeverPuzzle/Lever0/Button", "LeverPuzzle/Lever2/Button"}) {
    Press(lever);
    StepSeconds(0.8);
    WalkAway();
  }
  // Waits long enough for a gate that opened by mistake to have moved, so an unchanged height
  // means something.
  StepSeconds(1.2);
  EXPECT_NEAR(gate.Position().y, gateY, 1e-4) << "the middle lever is wrong";
  // The lamp follows its own lever, not the puzzle: lever 1 is wrong here and still has to show
  // the enabled material.
  EXPECT_EQ(Named<platform::render::MeshRenderer>("LeverPuzzle/Lever1/Lamp").SharedMaterials().front(),
            Named<P::PuzzleItemMaterialSwitcher>("LeverPuzzle/Lever1/Lamp")._enableMaterial.Shared())
      << "its lamp shows it on";
  Press("LeverPuzzle/Lever1/Button");
  StepSeconds(1.8);
  EXPECT_NEAR(gate.Position().y, gateY + 3.5, 1e-3) << "solved: the gate is up";
  WalkAway();

  // Both plates: the bridge rises and the brazier lights; the hint glows on the way.
  WalkTo(At("Plates/HintZone"));
  EXPECT_TRUE(Named<P::MaterialFadeOutIndicator>("Plates/Hint").IsActive());
  // The rider can stand on one plate at a time, so the fire lighting after the move to Plate1 also
  // proves that Plate0 still counts once left.
  WalkTo(At("Plates/Plate0"));
  StepSeconds(0.6);
  EXPECT_FALSE(At("Plates/Brazier/Fire").GetGameObject().ActiveSelf()) << "one plate is not enough";
  WalkTo(At("Plates/Plate1"));
  StepSeconds(0.6);
  EXPECT_TRUE(At("Plates/Brazier/Fire").GetGameObject().ActiveSelf());
  StepSeconds(2.1);
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(At("Plates/Bridge/Pillar" + std::to_string(i)).Position().y, -1, 1e-3) << i;

  // The timer button unrolls the ladder, which rolls up again after its time.
  auto& top = At("Ladder/Rung2");
  Press("Ladder/TimerButton");
  // The rung is 0.15 high when unrolled and 0.01 when rolled up. Nothing is pressed between the
  // two waits, so the return comes from the timer alone.
  StepSeconds(2.6);
  EXPECT_NEAR(top.LocalScale().y, 0.15, 1e-4);
  EXPECT_TRUE(At("Ladder/Green").GetGameObject().ActiveSelf());
  StepSeconds(5.2);
  EXPECT_NEAR(top.LocalScale().y, 0.01, 1e-4);
  EXPECT_TRUE(At("Ladder/Red").GetGameObject().ActiveSelf());
  WalkAway();

  // The platform carries the player over; the zipline takes it on.
  auto& deck = At("Platform/Deck");
  Press("Platform/Button");
  // Riding works by parenting the rider to the deck, so the deck's movement carries it along.
  EXPECT_EQ(rider->GetTransform().Parent(), &deck) << "on board";
  StepSeconds(4.1);
  EXPECT_NEAR(deck.Position().z, At("Platform/End").Position().z, 1e-3);
  WalkTo(At("Zipline/Start"));
  // Stops the test here if the zipline never teleported the rider, because back() on an empty list
  // is undefined.
  ASSERT_FALSE(rider->teleports.empty());
  EXPECT_EQ(rider->teleports.back(), At("Zipline/Landing").Position());

  // The boss fight.
  auto& boss = Named<Boss>("BossArena/Boss");
  auto& exitDoor = At("BossArena/ExitDoor");
  const float exitY = exitDoor.Position().y;
  std::vector<std::string> completed;
  // Subscribed before the rider enters, so a completion cannot be missed.
  Named<E::EscapeBossFightTrigger>("BossArena/Entry")._onComplete.AddListener([&] { completed.push_back("won"); });
  WalkTo(At("BossArena/Entry"));
  EXPECT_TRUE(BarOpen());
  auto& fight = Named<E::EscapeBossFightTrigger>("BossArena/Entry");
  EXPECT_EQ(fight.Spots().Active().size(), 3u);
  auto* spot = fight.Spots().Active().front().Get();
  // Stands in for a pickup by firing the spot's own event. One of the three live spots goes and a
  // hidden one replaces it, so the count is 3 again.
  spot->OnCollected.Invoke(spot);
  EXPECT_EQ(fight.Spots().Active().size(), 3u) << "the fourth spot came up";
  for (int i = 0; i < 3; ++i) Hit(boss, 10);
  StepSeconds(0.6);
  // Comparing the whole list also catches a completion reported twice.
  EXPECT_EQ(completed, std::vector<std::string>{"won"});
  EXPECT_NEAR(exitDoor.Position().y, exitY + 3.5, 1e-3) << "the way out opened";
  EXPECT_FALSE(BarOpen());
  EXPECT_TRUE(fight.Spots().Active().empty());
}

TEST_F(PrisonEscapeTest, TheTrashArenaRunsFromItsEntryToTheEncountersEnd) {
  ASSERT_NE(Load("Maps/PrisonEscape/TrashArena"), nullptr);
  auto& monster = Named<Boss>("TrashMonster");
  auto& controller = *map->GetComponent<T::TrashTransitionController>();
  auto& encounter = Named<T::TrashBossEncounterTrigger>("Entry");
  auto& friend0 = Named<T::FriendlyTrashNpc>("Friend0");
  auto& friend1 = Named<T::FriendlyTrashNpc>("Friend1");
  std::vector<std::string> journal;
  encounter._encounterCompleted.AddListener([&] { journal.push_back("completed"); });
  // The monster's component has to be off until the rider reaches the entry.
  EXPECT_FALSE(monster.Enabled());

  WalkTo(At("Entry"));
  EXPECT_TRUE(monster.Enabled());
  EXPECT_TRUE(BarOpen());
  EXPECT_EQ(map->GetComponent<T::ThrowTriggerSequence>()->Spots().Active().size(), 3u);

  Press("Friend0/Ask");
  EXPECT_TRUE(friend0.IsPointed()) << "the button asked the character";
  WalkAway();
  // Outlasts the pointing gesture, so the second press starts from a character that has turned
  // back.
  StepSeconds(4.1);
  EXPECT_FALSE(friend0.IsPointed()) << "turned back after pointing";
  Press("Friend0/Ask");
  EXPECT_TRUE(friend0.IsPointed()) << "every press asks again";
  WalkAway();

  // These hits pass no damage value and are spaced out; the fourth must bring on the change of
  // phase.
  for (int i = 0; i < 4; ++i) {
    Hit(monster);
    StepSeconds(0.3);
  }
  EXPECT_TRUE(controller.IsTransitioning());
  EXPECT_TRUE(Named<Npc::InteractionCharacter>("Friend1").IsIn<Npc::TerrifiedState>());
  EXPECT_FALSE(At("Friend1/Ask").GetGameObject().ActiveSelf()) << "terrified for good at the change of phase";
  // Called directly because the Ask button is hidden by now; a terrified character must still be
  // able to point.
  friend1.ShowFoodInstruction();
  EXPECT_TRUE(friend1.IsPointed());
  StepSeconds(1.6);
  EXPECT_TRUE(At("TrashMonster/Monster").GetGameObject().ActiveSelf());
  EXPECT_FALSE(At("TrashMonster/Pile").GetGameObject().ActiveSelf());
  // Immortality has to be over by now, or the hits that follow could not finish the monster.
  EXPECT_FALSE(monster.isImmortal);

  const float gateY = At("GateOut").Position().y;
  for (int i = 0; i < 4; ++i) Hit(monster, 10);
  EXPECT_EQ(journal, std::vector<std::string>{"completed"});
  EXPECT_FALSE(BarOpen());
  EXPECT_TRUE(Named<Npc::InteractionCharacter>("Friend0").IsIn<Npc::LoopState>()) << "dancing at the end";
  StepSeconds(0.6);
  EXPECT_NEAR(At("GateOut").Position().y, gateY + 3.5, 1e-3);
}

}  // namespace
}  // namespace minigames::testing
