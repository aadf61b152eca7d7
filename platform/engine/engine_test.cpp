/*
 * Runs the engine headless, with recorder components that append each lifecycle hook they receive
 * to a shared journal, and compares that journal with the exact order expected. Most tests follow
 * one path: build objects, advance frames by hand, then take the journal, which also empties it
 * for the next check. Other tests cover deferred destruction, stale handles, scenes, fixed steps,
 * transforms and component lookup. Time moves only when a test ticks the engine, so frame lengths
 * are chosen to decide how many fixed steps happen.
 */
#include "platform/engine/engine.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/engine/testing/recorder.h"

namespace platform {
namespace {

using testing::HookRecorder;
using Journal = std::vector<std::string>;

// Gives each test a fresh engine, which becomes the current one that the static calls such as
// GameObject::Create act on.
class EngineTest : public ::testing::Test {
 protected:
  // AddComponent attaches the recorder before the journal pointer is set, so hooks that run during
  // attachment are not recorded. Tests that need Awake and OnEnable in the journal call this
  // inside a BuildScope and run the lifecycle afterwards.
  HookRecorder& Recorder(GameObject& go, std::string label) {
    auto& r = go.AddComponent<HookRecorder>();
    r.journal = &journal;
    r.label = std::move(label);
    return r;
  }
  // Returns what was recorded so far and leaves the journal empty, so each expectation lists only
  // the hooks since the previous call.
  Journal Take() { return std::exchange(journal, {}); }

  // Members are destroyed in reverse order of declaration, so this must stay above the engine.
  Journal journal;  // outlives the engine, whose teardown still records
  Engine engine;
};

// Contrasts two ways of adding a component: directly, where Awake runs inside AddComponent, and in
// a build scope, where it waits for RunLifecycle.
TEST_F(EngineTest, NewComponentAwakesAtOnceAndStartsBeforeItsFirstFrameHooks) {
  auto& go = GameObject::Create("a");
  auto& r = Recorder(go, "a");
  (void)r;
  EXPECT_EQ(Take(), (Journal{}));  // recorder's journal is set after AddComponent's Awake
  auto& b = GameObject::Create("b");
  // Matches the fixed step to the frame length, so that the single tick below runs one fixed step.
  // At the 0.02 s step the other tests rely on, a frame of about 0.0167 s would be too short for
  // one.
  engine.GetTime().fixedDeltaTime = 1.0f / 60.0f;
  {
    // A null target scene still suspends the lifecycle, which is all this test needs, since the
    // object already exists.
    Engine::BuildScope scope(engine, nullptr);
    Recorder(b, "b");
  }
  EXPECT_EQ(Take(), (Journal{}));  // suspended: nothing runs until the lifecycle is run
  engine.RunLifecycle(b);
  EXPECT_EQ(Take(), (Journal{"b.Awake", "b.OnEnable"}));
  engine.Tick(1.0 / 60.0);
  // Each hook goes to every component before the next hook begins, so the entries alternate
  // between a and b. Both Starts come ahead of the first FixedUpdate.
  EXPECT_EQ(Take(), (Journal{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                             "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(EngineTest, ActivationRunsHooksInPreOrderAndInactiveObjectsAwakeOnFirstActivation) {
  auto& root = GameObject::Create("root");
  auto& child = GameObject::Create("child", &root.GetTransform());
  // Switched off before it has a recorder, so its Awake is still owed when the component arrives.
  child.SetActive(false);
  {
    Engine::BuildScope scope(engine, nullptr);
    Recorder(root, "root");
    Recorder(child, "child");
  }
  // Skips the inactive child entirely: it gets neither Awake nor OnEnable here.
  engine.RunLifecycle(root);
  EXPECT_EQ(Take(), (Journal{"root.Awake", "root.OnEnable"}));
  root.SetActive(false);
  EXPECT_EQ(Take(), (Journal{"root.OnDisable"}));
  // Sets only the child's own flag. It stays inactive in the hierarchy, so no hook may run yet.
  child.SetActive(true);  // still inside an inactive parent
  EXPECT_EQ(Take(), (Journal{}));
  // Both objects become active together. The root was awake already and only gets OnEnable, while
  // the child gets its first Awake just before its own OnEnable.
  root.SetActive(true);
  EXPECT_EQ(Take(), (Journal{"root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(EngineTest, DisabledBehaviourAwakesButStartsOnlyWhenEnabled) {
  auto& go = GameObject::Create("a");
  HookRecorder* r;
  {
    Engine::BuildScope scope(engine, nullptr);
    r = &Recorder(go, "a");
    // Disabled while the lifecycle is suspended, so OnEnable never has a chance to run before the
    // first tick.
    r->SetEnabled(false);
  }
  engine.RunLifecycle(go);
  // A frame of 0.005 s is shorter than the 0.02 s fixed step, which keeps FixedUpdate out of the
  // expected journals.
  engine.Tick(0.005);
  EXPECT_EQ(Take(), (Journal{"a.Awake"}));
  r->SetEnabled(true);
  engine.Tick(0.005);
  EXPECT_EQ(Take(), (Journal{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadEmptyAfter) {
  auto& go = GameObject::Create("a");
  auto& child = GameObject::Create("child", &go.GetTransform());
  Recorder(go, "a");
  Recorder(child, "child");
  // Lets the Start hooks and a first round of frame hooks pass; the Take below discards them so
  // that only the destruction frame is compared.
  engine.Tick(0.005);
  Take();
  // These handles are made while the objects live, one to the root and one to a component of its
  // child, to show that destroying the root empties both.
  Ref<GameObject> handle(go);
  Ref<HookRecorder> childRecorder(child.GetComponent<HookRecorder>());
  Object::Destroy(go);
  Object::Destroy(go);  // a second call is harmless
  // Until the pass at the end of the frame, a handle still reads as alive and only
  // IsPendingDestroy tells the difference.
  EXPECT_TRUE(handle);
  EXPECT_TRUE(handle.IsPendingDestroy());
  engine.Tick(0.005);
  // Hooks due this frame still run, then the pass tears down in pre-order.
  EXPECT_EQ(Take(), (Journal{"a.Update", "child.Update", "a.LateUpdate", "child.LateUpdate", "a.OnDisable",
                             "a.OnDestroy", "child.OnDisable", "child.OnDestroy"}));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(childRecorder);
  EXPECT_EQ(handle.Get(), nullptr);
  // Get answers null for a dead target, but going through the arrow throws, so callers that are
  // unsure must test the handle first.
  EXPECT_THROW(handle->Name(), StaleRefError);
  EXPECT_TRUE(engine.ActiveScene().GetRootObjects().empty());
}

TEST_F(EngineTest, DelayedDestroyRunsOnGameTime) {
  auto& go = GameObject::Create("a");
  Ref<GameObject> handle(go);
  // The delay counts scaled time. Thirty frames of 1/60 s reach 0.5 s, so the object is still
  // there at the first check.
  Object::Destroy(go, 1.0f);
  engine.AdvanceFrames(30, 1.0 / 60.0);
  EXPECT_TRUE(handle);
  // With the scale at zero, two further seconds of real time add nothing to the 0.5 s already
  // counted.
  Time::SetTimeScale(0);
  engine.AdvanceFrames(120, 1.0 / 60.0);
  EXPECT_TRUE(handle);
  Time::SetTimeScale(1);
  // Brings the total to 61 frames, about 1.017 s. The extra frame keeps the result from hanging on
  // rounding, as 60 frames land right on the deadline.
  engine.AdvanceFrames(31, 1.0 / 60.0);
  EXPECT_FALSE(handle);
}

TEST_F(EngineTest, DestroyingOneComponentKeepsTheObject) {
  auto& go = GameObject::Create("a");
  auto& r = Recorder(go, "a");
  Ref<HookRecorder> handle(r);
  // Tears the component down at once instead of at the end of the frame. The reference r dangles
  // from here on, and only the handle may be asked about it.
  Object::DestroyNow(r);
  EXPECT_FALSE(handle);
  EXPECT_EQ(go.GetComponent<HookRecorder>(), nullptr);
  // The recorder's Start was still queued and its frame hooks were registered. The journal below
  // shows that neither is called once the component is gone.
  engine.Tick(0.01);
  EXPECT_EQ(Take(), (Journal{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(EngineTest, PersistentObjectsSurviveUnloadingTheirScene) {
  Scene& level = engine.CreateScene("Level");
  engine.SetActiveScene(level);
  auto& keep = GameObject::Create("keep");
  auto& drop = GameObject::Create("drop");
  // Moves the object to the persistent scene before the unload, which destroys whatever the level
  // still holds.
  engine.MakePersistent(keep);
  Ref<GameObject> keepRef(keep), dropRef(drop);
  engine.UnloadSceneNow(level);
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(dropRef);
  EXPECT_EQ(keep.GetScene(), &engine.PersistentScene());
}

TEST_F(EngineTest, ExceptionInAHookIsLoggedWithTheComponentAndTheFrameGoesOn) {
  // The log line carries the type's name, so renaming this struct breaks the expected text below.
  struct Throws : Behaviour {
    void Update() override { throw std::runtime_error("boom"); }
  };
  LogCapture capture(true);
  auto& go = GameObject::Create("bad");
  go.AddComponent<Throws>();
  // Created after the failing object, so its Update comes later in the same list. Finding it in
  // the journal proves that the exception did not cut the loop short.
  Recorder(GameObject::Create("good"), "good");
  engine.Tick(0.01);
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "Update of Throws (bad): boom"));
  EXPECT_NE(std::find(journal.begin(), journal.end(), "good.Update"), journal.end());
}

// A frame hook that calls its base class's hook keeps being called, made in code or from data.
TEST_F(EngineTest, AnOverrideThatCallsTheBaseHookKeepsItsFrames) {
  struct CallsBase : Behaviour {
    int updates = 0, lates = 0, fixeds = 0;
    void Update() override {
      // Calls the empty-handed base version on purpose: doing so must not make the engine stop
      // calling this override in later frames.
      Behaviour::Update();
      ++updates;
    }
    void LateUpdate() override {
      Component::LateUpdate();
      ++lates;
    }
    void FixedUpdate() override {
      Behaviour::FixedUpdate();
      ++fixeds;
    }
  };
  // Declares no hooks of its own, so its overrides must be found through the base class.
  struct Derived : CallsBase {};
  auto& direct = GameObject::Create("direct").AddComponent<CallsBase>();
  auto& inherited = GameObject::Create("inherited").AddComponent<Derived>();
  // Takes the overload for a ready-made component, which knows only the Component type and
  // therefore cannot work out the overridden hooks at compile time.
  auto& untyped = static_cast<CallsBase&>(
      GameObject::Create("untyped").AddComponent(std::unique_ptr<Component>(new CallsBase())));
  // Each 0.02 s frame holds one fixed step, so all three counters must reach 3.
  engine.AdvanceFrames(3, 0.02);
  for (const CallsBase* c : std::vector<const CallsBase*>{&direct, &inherited, &untyped}) {
    EXPECT_EQ(c->updates, 3) << c->Name();
    EXPECT_EQ(c->lates, 3) << c->Name();
    EXPECT_EQ(c->fixeds, 3) << c->Name();
  }
}

TEST_F(EngineTest, ApplicationSignalsGoToActiveObjectsInOrder) {
  // The pointer has no default and both hooks dereference it, so it is set right after each
  // component is added and before any signal is sent.
  struct Signals : Component {
    Journal* j;
    void OnApplicationPause(bool p) override { j->push_back(Name() + (p ? ".pause" : ".resume")); }
    void OnApplicationFocus(bool f) override { j->push_back(Name() + (f ? ".focus" : ".blur")); }
  };
  GameObject::Create("a").AddComponent<Signals>().j = &journal;
  auto& hidden = GameObject::Create("hidden");
  hidden.AddComponent<Signals>().j = &journal;
  // The component stays registered while its object is inactive, so its absence from the journal
  // shows that signals check activity.
  hidden.SetActive(false);
  GameObject::Create("b").AddComponent<Signals>().j = &journal;
  // One signal reaches every active component before the next is sent: both blurs come before the
  // first pause, and the return trip mirrors that order.
  engine.GoToBackground();
  engine.ComeToForeground();
  EXPECT_EQ(Take(), (Journal{"a.blur", "b.blur", "a.pause", "b.pause", "a.resume", "b.resume", "a.focus", "b.focus"}));
}

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
  struct Counter : Behaviour {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  auto& c = GameObject::Create("a").AddComponent<Counter>();
  // Frames of 1/60 s do not line up with the step, so leftover time must carry over between frames
  // for the total to come to 1 / 0.02 = 50.
  engine.AdvanceFrames(60, 1.0 / 60.0);  // one second at 0.02 s steps
  EXPECT_EQ(c.fixed, 50);
  // Fixed steps use scaled time, so another real second at scale zero adds none.
  Time::SetTimeScale(0);
  engine.AdvanceFrames(60, 1.0 / 60.0);
  EXPECT_EQ(c.fixed, 50);
}

TEST_F(EngineTest, TransformKeepsWorldPoseWhenReparented) {
  auto& parent = GameObject::Create("p");
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
  parent.GetTransform().SetLocalScale({2, 2, 2});
  auto& child = GameObject::Create("c");
  child.GetTransform().SetPosition({10, 0, 5});
  child.GetTransform().SetParent(&parent.GetTransform(), true);
  EXPECT_EQ(child.GetTransform().Position(), (Vector3{10, 0, 5}));
  // The world offset from the parent is (0, 0, 5). Undoing the 90 degree yaw turns it into (-5, 0,
  // 0), and dividing by the scale of 2 gives -2.5 on x.
  EXPECT_EQ(child.GetTransform().LocalPosition(), (Vector3{-2.5f, 0, 0}));
  EXPECT_EQ(parent.GetTransform().InverseTransformPoint(child.GetTransform().Position()),
            child.GetTransform().LocalPosition());
  // Passing false keeps the local values instead of the world pose, so the old local position is
  // now read as a world position. Without a parent the child is a root again and needs a scene.
  child.GetTransform().SetParent(nullptr, false);
  EXPECT_EQ(child.GetTransform().Position(), (Vector3{-2.5f, 0, 0}));
  EXPECT_EQ(child.GetScene(), &engine.ActiveScene());
  // The target lies straight ahead on z. The local rotation kept from the scaled and turned parent
  // must be replaced for the forward axis to match.
  child.GetTransform().LookAt(Vector3{-2.5f, 0, 10});
  EXPECT_EQ(child.GetTransform().Forward(), Vector3::Forward());
}

TEST_F(EngineTest, FindsComponentsByInterfaceInPreOrderAndInInstanceOrder) {
  // Not a component type, so finding it needs a cast across from Component to an unrelated base.
  struct IMarker {
    virtual ~IMarker() = default;
  };
  struct Marked : Component, IMarker {};
  auto& root = GameObject::Create("root");
  auto& a = GameObject::Create("a", &root.GetTransform());
  auto& b = GameObject::Create("b", &root.GetTransform());
  auto& aa = GameObject::Create("aa", &a.GetTransform());
  // Added in the order b, aa, root, unlike the tree order root, a, aa, b, so the two lookups below
  // must give different results.
  auto* mb = &b.AddComponent<Marked>();
  auto* maa = &aa.AddComponent<Marked>();
  auto* mroot = &root.AddComponent<Marked>();
  // Also hides aa, which is active itself but sits under a.
  a.SetActive(false);
  EXPECT_EQ(root.GetComponentsInChildren<IMarker>(true), (std::vector<IMarker*>{mroot, maa, mb}));
  EXPECT_EQ(root.GetComponentsInChildren<IMarker>(false), (std::vector<IMarker*>{mroot, mb}));
  EXPECT_EQ(engine.FindObjectsOfType<Marked>(true), (std::vector<Marked*>{mb, maa, mroot}));
  // The search begins with the object itself, so aa finds its own component and not the one on the
  // root.
  EXPECT_EQ(aa.GetComponentInParent<Marked>(true), maa);
  EXPECT_EQ(b.GetTransform().GetSiblingIndex(), 1);
  b.GetTransform().SetSiblingIndex(0);
  // The path is resolved by name, so it still works after the siblings were reordered and although
  // a is inactive.
  EXPECT_EQ(root.GetTransform().Find("a/aa"), &aa.GetTransform());
  EXPECT_EQ(&root.GetTransform().GetChild(0), &b.GetTransform());
}

// The cast is remembered per dynamic type: each type must keep its own answer and its own
// distance to the interface, whichever type asked first.
TEST_F(EngineTest, ComponentLookupsByInterfaceMatchDynamicCastForEveryType) {
  struct IFirst {
    virtual ~IFirst() = default;
    int first = 1;
  };
  struct ISecond {
    virtual ~ISecond() = default;
    int second = 2;
  };
  // Here ISecond follows IFirst in the object, while in SecondOnly it comes without one, so the
  // distance from Component to ISecond differs between the types.
  struct Both : Component, IFirst, ISecond {};
  struct SecondOnly : Component, ISecond {
    double padding = 0;
  };
  struct MoreOfBoth : Both {};
  // Virtual inheritance leaves the place of ISecond to the dynamic type, a case where a distance
  // worked out for another type would not fit.
  struct Shared : virtual ISecond {};
  struct ThroughVirtual : Component, Shared {};
  auto& go = GameObject::Create("parts");
  go.AddComponent<HookRecorder>();
  go.AddComponent<SecondOnly>();
  go.AddComponent<Both>();
  go.AddComponent<ThroughVirtual>();
  go.AddComponent<MoreOfBoth>();
  go.AddComponent<SecondOnly>();
  // The first pass meets types whose casts are not remembered yet; the second must get the same
  // answers from what was remembered.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<ISecond*> seconds;
    std::vector<IFirst*> firsts;
    for (const auto& c : go.Components()) {
      if (auto* s = dynamic_cast<ISecond*>(c.get())) seconds.push_back(s);
      if (auto* f = dynamic_cast<IFirst*>(c.get())) firsts.push_back(f);
    }
    // Counts SecondOnly twice, Both, ThroughVirtual and MoreOfBoth, so that the comparisons below
    // cannot pass on empty lists.
    ASSERT_EQ(seconds.size(), 5u);
    EXPECT_EQ(go.GetComponents<ISecond>(), seconds);
    EXPECT_EQ(go.GetComponents<IFirst>(), firsts);
    EXPECT_EQ(engine.FindObjectsOfType<ISecond>(), seconds);
    // Reads a field through each pointer, since a pointer with the wrong offset would not find the
    // value 2 there.
    for (auto* s : go.GetComponents<ISecond>()) EXPECT_EQ(s->second, 2);
    // Components: the transform, the recorder, then the parts in the order added.
    EXPECT_EQ(go.GetComponent<Both>(), dynamic_cast<Both*>(go.Components()[3].get()));
    // Both at index 3 also comes first in a search for its own type, but it is no MoreOfBoth, so
    // this search has to pass it and reach index 5.
    EXPECT_EQ(go.GetComponent<MoreOfBoth>(), dynamic_cast<MoreOfBoth*>(go.Components()[5].get()));
  }
}

// The type lookups keep an index of where each type's components sit; it must follow every
// change of the component list, within a frame and across engines.
TEST_F(EngineTest, TypeLookupsFollowComponentsMadeDestroyedAndOtherEngines) {
  struct Marked : Component {};
  auto& a = GameObject::Create("a");
  auto& b = GameObject::Create("b");
  auto* first = &a.AddComponent<Marked>();
  EXPECT_EQ(engine.FindObjectsOfType<Marked>(), (std::vector<Marked*>{first}));
  // The lookup above has already built the index for this type, so the new component shows up only
  // if adding it makes the index out of date.
  auto* second = &b.AddComponent<Marked>();
  EXPECT_EQ(engine.FindObjectsOfType<Marked>(), (std::vector<Marked*>{first, second}));
  // Activity is checked at each visit and is not part of the index, so hiding and showing b must
  // change results without any change to the component list.
  b.SetActive(false);
  EXPECT_EQ(engine.FindFirstObjectOfType<Marked>(), first);
  EXPECT_EQ(engine.FindObjectsOfType<Marked>(true), (std::vector<Marked*>{first, second}));
  b.SetActive(true);
  Object::Destroy(first);
  engine.Tick(0.02);  // the destruction pass, then the list is compacted
  EXPECT_EQ(engine.FindObjectsOfType<Marked>(), (std::vector<Marked*>{second}));
  Object::DestroyNow(second);
  // No tick has run since the immediate destroy, so the lookup cannot count on the end-of-frame
  // compaction to drop the component.
  EXPECT_EQ(engine.FindFirstObjectOfType<Marked>(), nullptr);
  auto* third = &a.AddComponent<Marked>();
  EXPECT_EQ(engine.FindObjectsOfType<Marked>(), (std::vector<Marked*>{third}));
}

// The index is a static per component type and outlives any one engine, so it must recognise that
// its entries belong to another.
TEST(EngineLookups, AFreshEngineDoesNotSeeTheLastOnesComponents) {
  struct Marked : Component {};
  {
    Engine engine;
    auto* made = &GameObject::Create("a").AddComponent<Marked>();
    EXPECT_EQ(engine.FindObjectsOfType<Marked>(), (std::vector<Marked*>{made}));
  }
  // As many components as the first engine had, none of them marked.
  Engine engine;
  GameObject::Create("a");
  GameObject::Create("b");
  // In the first engine the marked component sat at index 1, after its object's transform. Here
  // index 1 is the transform of b, which a leftover index would hand out as Marked.
  EXPECT_TRUE(engine.FindObjectsOfType<Marked>().empty());
}

}  // namespace
}  // namespace platform
