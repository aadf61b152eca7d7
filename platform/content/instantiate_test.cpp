#include "platform/content/instantiate.h"

#include <gtest/gtest.h>

#include "platform/content/testing/content_test_types.h"
#include "platform/engine/engine.h"

namespace platform {
namespace {

using testing::Everything;
using testing::Journal;
using testing::Probe;

class InstantiateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::RegisterContentTestTypes();
    Journal().clear();
  }
  void TearDown() override { SetInstantiateHook({}); }

  testing::TempContent content;
  Engine engine;
};

TEST_F(InstantiateTest, ReferencesInsideTheCopyPointIntoItAndOutsideOnesStay) {
  auto& outside = GameObject::Create("Outside");
  auto& outsideProbe = outside.AddComponent<Probe>();
  auto& root = GameObject::Create("Root");
  auto& child = GameObject::Create("Child", &root.GetTransform());
  auto& childProbe = child.AddComponent<Probe>();
  auto& e = root.AddComponent<Everything>();
  e.other = Ref<GameObject>(&child);
  e.probe = Ref<Probe>(&childProbe);
  e.probes = {Ref<Probe>(&outsideProbe), Ref<Probe>(&childProbe)};
  e.anchor = Ref<Transform>(&outside.GetTransform());
  e.onClick.AddPersistentCall({Ref<Object>(&childProbe), "Hit", CallMode::None, {}});
  e.onClick.AddPersistentCall({Ref<Object>(&outsideProbe), "Hit", CallMode::None, {}});

  Ref<Everything> copy = Instantiate(e);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.Get(), &e);
  GameObject& copyRoot = copy->GetGameObject();
  EXPECT_EQ(copyRoot.Name(), "Root(Clone)");
  EXPECT_GT(copyRoot.InstanceId(), childProbe.InstanceId());
  GameObject& copyChild = copyRoot.GetTransform().GetChild(0).GetGameObject();
  EXPECT_EQ(copyChild.Name(), "Child");
  EXPECT_EQ(copy->other.Get(), &copyChild);
  EXPECT_EQ(copy->probe.Get(), copyChild.GetComponent<Probe>());
  EXPECT_EQ(copy->probes[0].Get(), &outsideProbe);
  EXPECT_EQ(copy->probes[1].Get(), copyChild.GetComponent<Probe>());
  EXPECT_EQ(copy->anchor.Get(), &outside.GetTransform());
  ASSERT_EQ(copy->onClick.PersistentCallCount(), 2u);
  EXPECT_EQ(copy->onClick.PersistentCalls()[0].target.Get(), copyChild.GetComponent<Probe>());
  EXPECT_EQ(copy->onClick.PersistentCalls()[1].target.Get(), &outsideProbe);
  // The original is untouched.
  EXPECT_EQ(e.other.Get(), &child);
  EXPECT_EQ(e.probe.Get(), &childProbe);
}

TEST_F(InstantiateTest, HooksRunInsideTheCallAfterTheInjectionHookAndStartWaitsForTheNextFrame) {
  content.Write("Window/Tree", R"({"objects": [{"name": "Root",
      "components": [{"type": "Probe", "fields": {"label": "root"}}],
      "children": [{"name": "A", "components": [{"type": "Probe", "fields": {"label": "a"}}],
                    "children": [{"name": "A1", "components": [{"type": "Probe", "fields": {"label": "a1"}}]}]},
                   {"name": "Off", "active": false, "components": [{"type": "Probe", "fields": {"label": "off"}}]},
                   {"name": "B", "components": [{"type": "Probe", "enabled": false, "fields": {"label": "b"}}]}]}]})");
  auto tree = Resources::Load<Template>("Window/Tree");
  ASSERT_NE(tree, nullptr);
  SetInstantiateHook([](GameObject& root) {
    // Everything exists with its fields, and no hook has run yet.
    Journal().push_back("hook:" + std::to_string(root.GetComponentsInChildren<Probe>(true).size()) + ":" +
                        root.GetComponent<Probe>()->label);
  });
  Ref<Probe> made = InstantiateAs<Probe>(*tree);
  ASSERT_TRUE(made);
  const std::vector<std::string> inCall = {"hook:5:root", "root.Awake", "root.OnEnable", "a.Awake",
                                           "a.OnEnable",  "a1.Awake",   "a1.OnEnable",   "b.Awake"};
  EXPECT_EQ(Journal(), inCall);
  Journal().clear();
  engine.Tick(1.0 / 60.0);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"root.Start", "a.Start", "a1.Start"}));
  Journal().clear();
  made->GetTransform().Find("Off")->GetGameObject().SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"off.Awake", "off.OnEnable"}));
}

struct PoseCase {
  const char* label;
  bool withParent;
  bool keepWorldPose;
  std::optional<Vector3> position;
  Vector3 expectedWorld;
  Vector3 expectedLocal;
  Vector3 expectedLocalScale;
};

TEST_F(InstantiateTest, PlacementFollowsParentAndWorldPoseChoice) {
  auto& parent = GameObject::Create("Parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  auto& original = GameObject::Create("Original");
  original.GetTransform().SetPosition({1, 2, 3});
  const std::vector<PoseCase> cases = {
      {"no parent", false, true, std::nullopt, {1, 2, 3}, {1, 2, 3}, {1, 1, 1}},
      {"parent, world kept", true, true, std::nullopt, {1, 2, 3}, {-4.5f, 1, 1.5f}, {0.5f, 0.5f, 0.5f}},
      {"parent, local kept", true, false, std::nullopt, {12, 4, 6}, {1, 2, 3}, {1, 1, 1}},
      {"explicit position", true, true, Vector3{0, 5, 0}, {0, 5, 0}, {-5, 2.5f, 0}, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    InstantiateParams params;
    params.parent = c.withParent ? &parent.GetTransform() : nullptr;
    params.keepWorldPose = c.keepWorldPose;
    params.position = c.position;
    Ref<GameObject> copy = InstantiateCopy(original, params);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetTransform().Parent(), params.parent);
    EXPECT_EQ(copy->GetTransform().Position(), c.expectedWorld);
    EXPECT_EQ(copy->GetTransform().LocalPosition(), c.expectedLocal);
    EXPECT_EQ(copy->GetTransform().LocalScale(), c.expectedLocalScale);
  }
}

}  // namespace
}  // namespace platform
