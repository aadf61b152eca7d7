/*
 * Checks the state machine through two records: the journal, where recording states write their
 * entries and exits, and the lists of ids that the machine's events publish. The fixture builds a
 * machine that starts in A, adds B, C and D, and clears the journal, so each test sees only what
 * it causes itself. Tests make a state refuse or move on by changing its public members before
 * they call the machine. The last test uses state classes as ids instead of enumeration values.
 */
#include "garden/state_machine/garden_state_machine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Torvel::MiniGame::Garden {
namespace {

// The numbers count from 0, and the test of the error text relies on C being 2.
enum class Sid { A, B, C, D };

// The context passed to the states. One journal for all of them shows the order of hooks across
// states.
struct Journal {
  std::vector<std::string> lines;
};

// Allows every change until a test clears a flag. The guards write nothing, so the journal holds
// only hooks that really ran.
class RecordingState final : public IGardenState<Journal, Sid> {
 public:
  RecordingState(Sid id, std::string name) : _id(id), _name(std::move(name)) {}
  Sid Id() const override { return _id; }
  bool CanEnter(Journal&) override { return canEnter; }
  bool CanExit(Journal&) override { return canExit; }
  void Enter(Journal& j) override {
    j.lines.push_back("enter " + _name);
    // Called after the line is written, so a change made from here is journaled after this state's
    // own entry.
    if (onEnter) onEnter();
  }
  void Exit(Journal& j) override { j.lines.push_back("exit " + _name); }

  bool canEnter = true;
  bool canExit = true;
  std::function<void()> onEnter;

 private:
  Sid _id;
  std::string _name;
};

class GardenStateMachineTest : public ::testing::Test {
 protected:
  using Machine = GardenStateMachine<Journal, Sid>;

  GardenStateMachineTest()
      : a(std::make_shared<RecordingState>(Sid::A, "A")),
        b(std::make_shared<RecordingState>(Sid::B, "B")),
        c(std::make_shared<RecordingState>(Sid::C, "C")),
        d(std::make_shared<RecordingState>(Sid::D, "D")),
        machine(journal, a) {
    machine.Add(b);
    machine.Add(c);
    machine.Add(d);
    // Subscribed after construction, so the change into A is not in the list.
    machine.OnStateChanged().Subscribe([this](Sid id) { changed.push_back(id); });
    machine.OnStateJoined().Subscribe([this](Sid id) { joined.push_back(id); });
    machine.OnStateLeaved().Subscribe([this](Sid id) { left.push_back(id); });
    // Removes the "enter A" that the machine's constructor wrote.
    journal.lines.clear();
  }

  // The journal and the states are declared before the machine because members are built in this
  // order, and the machine's constructor enters A using both.
  Journal journal;
  std::shared_ptr<RecordingState> a, b, c, d;
  Machine machine;
  std::vector<Sid> changed, joined, left;
};

TEST_F(GardenStateMachineTest, StartsInTheDefaultStateAndSetsMoveOnWithHistory) {
  EXPECT_EQ(machine.Current(), Sid::A);
  EXPECT_EQ(machine.GetHistory(), std::vector<Sid>{Sid::A});
  EXPECT_FALSE(machine.HasPrevious());

  machine.Set(Sid::A);  // the current id: nothing at all
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(machine.GetHistory().size(), 1u);

  machine.Back();  // no previous state yet
  EXPECT_EQ(machine.Current(), Sid::A);
  EXPECT_TRUE(changed.empty());

  // From A this goes to B, back to A, and back again to B, since each step makes the state just
  // left the previous one.
  machine.Set(Sid::B);
  machine.Back();
  machine.Back();
  EXPECT_EQ(machine.Current(), Sid::B);
  EXPECT_EQ(machine.Previous(), Sid::A);
  EXPECT_EQ(machine.GetHistory(), (std::vector<Sid>{Sid::A, Sid::B, Sid::A, Sid::B}));
  EXPECT_EQ(changed, (std::vector<Sid>{Sid::B, Sid::A, Sid::B}));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"exit A", "enter B", "exit B", "enter A", "exit A", "enter B"}));

  machine.Reset();
  EXPECT_EQ(machine.Current(), Sid::A);
}

TEST_F(GardenStateMachineTest, GuardsRefuseChanges) {
  // The same guard blocks both ways in, as the current state and as a joined one.
  b->canEnter = false;
  machine.Set(Sid::B);
  EXPECT_EQ(machine.Current(), Sid::A);
  machine.Join(Sid::B);
  EXPECT_FALSE(machine.IsActive(Sid::B));

  // A current state that refuses to exit keeps the machine, but the joined states are gone.
  machine.Join(Sid::C);
  a->canExit = false;
  machine.Set(Sid::D);
  EXPECT_EQ(machine.Current(), Sid::A);
  EXPECT_FALSE(machine.IsActive(Sid::C));
  EXPECT_EQ(left, std::vector<Sid>{Sid::C});
  EXPECT_TRUE(changed.empty());
  // The one entry is A, from construction; a refused change adds none.
  EXPECT_EQ(machine.GetHistory().size(), 1u);
}

TEST_F(GardenStateMachineTest, JoinedStatesRunBesideTheCurrentOneUntilTheNextChange) {
  machine.Join(Sid::B);
  machine.Join(Sid::B);  // already joined: nothing
  machine.Join(Sid::C);
  machine.Join(Sid::A);  // the current state may be joined too
  EXPECT_EQ(joined, (std::vector<Sid>{Sid::B, Sid::C, Sid::A}));
  EXPECT_TRUE(machine.IsActive(Sid::B));
  EXPECT_EQ(machine.Current(), Sid::A);

  machine.Leave(Sid::D);  // not joined: nothing
  // Ends only the joined role of A. The same object stays current, so its Exit runs here and again
  // at the change to D.
  machine.Leave(Sid::A);
  EXPECT_EQ(left, std::vector<Sid>{Sid::A});
  EXPECT_TRUE(machine.IsActive(Sid::A));  // still current

  // B refuses to exit: it vanishes without an event, C leaves with one.
  b->canExit = false;
  machine.Leave(Sid::B);
  EXPECT_TRUE(machine.IsActive(Sid::B));
  machine.Set(Sid::D);
  EXPECT_EQ(left, (std::vector<Sid>{Sid::A, Sid::C}));
  EXPECT_FALSE(machine.IsActive(Sid::B));
  EXPECT_FALSE(machine.IsActive(Sid::C));
  EXPECT_EQ(machine.Current(), Sid::D);
  // The first "exit A" comes from Leave, the second from the change to D. There is no "exit B",
  // because a refusing state is dropped without its hook.
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"enter B", "enter C", "enter A", "exit A", "exit C", "exit A", "enter D"}));
}

// Setting B exits A and enters B, whose hook sets C. The inner change publishes C, then the outer
// one publishes the current state, which is C by now. B is in the history but never published.
TEST_F(GardenStateMachineTest, AnEnterThatMovesOnPublishesTheFinalStateTwice) {
  b->onEnter = [this] { machine.Set(Sid::C); };
  machine.Set(Sid::B);
  EXPECT_EQ(machine.Current(), Sid::C);
  EXPECT_EQ(machine.Previous(), Sid::B);
  EXPECT_EQ(machine.GetHistory(), (std::vector<Sid>{Sid::A, Sid::B, Sid::C}));
  EXPECT_EQ(changed, (std::vector<Sid>{Sid::C, Sid::C}));
}

TEST_F(GardenStateMachineTest, UnknownIdsFailAndLeaveTheMachineAlone) {
  // A separate machine that knows only A, since the fixture's machine has all four ids.
  GardenStateMachine<Journal, Sid> bare(journal, std::make_shared<RecordingState>(Sid::A, "A"));
  try {
    bare.Set(Sid::C);
    FAIL() << "Set of an unknown id must fail";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "State with id 2 not found");
  }
  EXPECT_THROW(bare.Join(Sid::D), std::out_of_range);
  // The lookup throws before any guard or hook runs, so A is still current.
  EXPECT_EQ(bare.Current(), Sid::A);
  EXPECT_EQ(bare.Get(Sid::C), nullptr);

  // Adding under an id already present replaces that state.
  auto other = std::make_shared<RecordingState>(Sid::B, "B2");
  machine.Add(other);
  EXPECT_EQ(machine.Get(Sid::B), other);
}

// State classes as their own ids.
struct Shop {
  std::vector<std::string> lines;
};
// Needs no members: the base supplies the id and the default hooks.
class Locked final : public GardenTypedState<Shop, Locked> {};
class Unlocked final : public GardenTypedState<Shop, Unlocked> {
 public:
  void Enter(Shop& shop) override { shop.lines.push_back("open"); }
};

TEST(GardenTypedStateTest, StateClassesAreTheirOwnIds) {
  Shop shop;
  GardenStateMachine<Shop, std::type_index> machine(shop, std::make_shared<Locked>());
  machine.Add(std::make_shared<Unlocked>());
  // The typeid result converts to std::type_index, the same id that the base class returns.
  machine.Set(typeid(Unlocked));
  EXPECT_EQ(machine.Current(), std::type_index(typeid(Unlocked)));
  // One line shows that Enter ran once, on the context given to the machine.
  EXPECT_EQ(shop.lines, std::vector<std::string>{"open"});
  EXPECT_TRUE(machine.IsActive(typeid(Unlocked)));
}

}  // namespace
}  // namespace Torvel::MiniGame::Garden
