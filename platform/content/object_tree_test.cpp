#include "platform/content/object_tree.h"

#include <gtest/gtest.h>

#include "platform/content/testing/content_test_types.h"
#include "platform/engine/engine.h"
#include "platform/core/log.h"

namespace platform {
namespace {

using testing::Everything;
using testing::Probe;
using testing::Rarity;
using testing::Tuning;

constexpr const char* kTuning = R"({"$type": "Test.Content.Tuning", "guid": "0a1b2c3d-0000-4000-8000-00000000abcd",
                                    "speed": 2.5, "steps": [1, 2]})";
constexpr const char* kPrefab = R"({"objects": [{"name": "Prefab"}]})";

class ObjectTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::RegisterContentTestTypes();
    content.Write("Configs/Tuning", kTuning);
    content.Write("Window/Prefab", kPrefab);
  }

  // Builds the objects array into the active scene, hooks suspended as in a load.
  std::vector<GameObject*> Build(const Json& objects, ContentErrors& errors) {
    Engine::BuildScope scope(engine, nullptr);
    ObjectTreeBuilder builder("scene.json", errors);
    return builder.Build(objects, nullptr);
  }

  testing::TempContent content;
  Engine engine;
};

TEST_F(ObjectTreeTest, EveryFieldKindRoundTrips) {
  auto& root = GameObject::Create("Root");
  root.SetTag("Player");
  root.SetLayer(5);
  root.SetStatic(true);
  root.GetTransform().SetLocalPosition({1, 2, 3});
  root.GetTransform().SetLocalEulerAngles({0, 90, 0});
  root.GetTransform().SetLocalScale({2, 2, 2});
  auto& child = GameObject::Create("Child", &root.GetTransform());
  child.SetActive(false);
  auto& probe = child.AddComponent<Probe>();
  probe.label = "kid";
  auto& e = root.AddComponent<Everything>();
  e.SetEnabled(false);
  e.flag = true;
  e.count = -7;
  e.speed = 0.1f;
  e.precise = 1.0 / 3.0;
  e.title = "hello \"world\"";
  e.rarity = Rarity::Epic;
  e.size = {3, 4};
  e.offset = {5, 6, 7};
  e.border = {1, 2, 3, 4};
  e.cell = {-1, 0, 9};
  e.turn = Quaternion::Euler(10, 20, 30);
  e.tint = {0.5f, 0.25f, 0.125f, 0.75f};
  e.mask = LayerMask::Of({0, 8, 31});
  e.weights = {0.5f, 1.5f};
  e.rewards = {{"coins", 10, Ref<GameObject>(&child)}, {"gems", 2, {}}};
  e.reward = {"one", 1, Ref<GameObject>(&root)};
  e.other = Ref<GameObject>(&child);
  e.anchor = Ref<Transform>(&child.GetTransform());
  e.probe = Ref<Probe>(&probe);
  e.probes = {Ref<Probe>(&probe), Ref<Probe>(&probe)};
  e.tuning = AssetRef<Tuning>(Resources::Load<Tuning>("Configs/Tuning"), "0a1b2c3d-0000-4000-8000-00000000abcd", "");
  e.prefab = AssetRef<Template>(Resources::Load<Template>("Window/Prefab"), "", "Window/Prefab");
  e.onClick.AddPersistentCall({Ref<Object>(&probe), "Hit", CallMode::None, {}});
  e.onValue.AddPersistentCall({Ref<Object>(&probe), "Add", CallMode::Forward, {}});
  e.onValue.AddPersistentCall({Ref<Object>(&probe), "Add", CallMode::Int, OpArg(3)});

  WriteContext writer;
  AssignTreeIds(root, writer);
  Json written = Json::array({WriteObjectTree(root, writer)});

  ContentErrors errors;
  auto roots = Build(written, errors);
  ASSERT_TRUE(errors.Empty()) << errors.All().front().ToString();
  ASSERT_EQ(roots.size(), 1u);
  GameObject& copy = *roots[0];
  EXPECT_EQ(copy.Tag(), "Player");
  EXPECT_EQ(copy.Layer(), 5);
  EXPECT_TRUE(copy.IsStatic());
  EXPECT_EQ(copy.GetTransform().LocalPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(copy.GetTransform().LocalRotation(), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(copy.GetTransform().LocalScale(), Vector3(2, 2, 2));
  ASSERT_EQ(copy.GetTransform().ChildCount(), 1);
  GameObject& copiedChild = copy.GetTransform().GetChild(0).GetGameObject();
  EXPECT_FALSE(copiedChild.ActiveSelf());
  auto* copiedProbe = copiedChild.GetComponent<Probe>();
  ASSERT_NE(copiedProbe, nullptr);
  EXPECT_EQ(copiedProbe->label, "kid");

  auto* c = copy.GetComponent<Everything>();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->Enabled());
  EXPECT_TRUE(c->flag);
  EXPECT_EQ(c->count, -7);
  EXPECT_EQ(c->speed, 0.1f);
  EXPECT_EQ(c->precise, 1.0 / 3.0);
  EXPECT_EQ(c->title, "hello \"world\"");
  EXPECT_EQ(c->rarity, Rarity::Epic);
  EXPECT_EQ(c->size, Vector2(3, 4));
  EXPECT_EQ(c->offset, Vector3(5, 6, 7));
  EXPECT_EQ(c->border, Vector4(1, 2, 3, 4));
  EXPECT_EQ(c->cell, (Vector3Int{-1, 0, 9}));
  EXPECT_EQ(c->turn, Quaternion::Euler(10, 20, 30));
  EXPECT_EQ(c->tint, Color(0.5f, 0.25f, 0.125f, 0.75f));
  EXPECT_EQ(c->mask, LayerMask::Of({0, 8, 31}));
  EXPECT_EQ(c->weights, (std::vector<float>{0.5f, 1.5f}));
  ASSERT_EQ(c->rewards.size(), 2u);
  EXPECT_EQ(c->rewards[0].id, "coins");
  EXPECT_EQ(c->rewards[0].amount, 10);
  // References inside the written tree point into the copy, never back at the original.
  EXPECT_EQ(c->rewards[0].marker.Get(), &copiedChild);
  EXPECT_FALSE(c->rewards[1].marker);
  EXPECT_EQ(c->reward.marker.Get(), &copy);
  EXPECT_EQ(c->other.Get(), &copiedChild);
  EXPECT_EQ(c->anchor.Get(), &copiedChild.GetTransform());
  EXPECT_EQ(c->probe.Get(), copiedProbe);
  ASSERT_EQ(c->probes.size(), 2u);
  EXPECT_EQ(c->probes[1].Get(), copiedProbe);
  // Assets are shared, not copied.
  EXPECT_EQ(c->tuning.Get(), e.tuning.Get());
  EXPECT_EQ(c->tuning->speed, 2.5f);
  EXPECT_EQ(c->prefab.Get(), e.prefab.Get());
  ASSERT_EQ(c->onValue.PersistentCallCount(), 2u);
  EXPECT_EQ(c->onValue.PersistentCalls()[0].mode, CallMode::Forward);
  EXPECT_EQ(c->onValue.PersistentCalls()[1].target.Get(), copiedProbe);
  EXPECT_EQ(std::get<int>(c->onValue.PersistentCalls()[1].argument), 3);

  // Writing the copy gives the same document: nothing was lost or changed on the way.
  WriteContext again;
  AssignTreeIds(copy, again);
  EXPECT_EQ(WriteObjectTree(copy, again), written[0]);
}

struct BrokenCase {
  const char* label;
  const char* fields;         // the "fields" object of one Everything component
  const char* path;           // where the fault is reported
  const char* message;        // part of the fault text
};

// Each file is read as far as it can be: the fault is reported with its JSON pointer, the bad
// value is skipped, and the good field next to it ("title") is still read.
TEST_F(ObjectTreeTest, FieldFaultsAreReportedWithTheirPathAndSkipped) {
  const std::vector<BrokenCase> cases = {
      {"bool", R"({"flag": 1})", "/objects/0/components/0/fields/flag", "expected a boolean"},
      {"int", R"({"count": 1.5})", "/objects/0/components/0/fields/count", "expected an integer"},
      {"float", R"({"speed": "fast"})", "/objects/0/components/0/fields/speed", "expected a number"},
      {"enum", R"({"rarity": 3})", "/objects/0/components/0/fields/rarity", "no value of Test.Content.Rarity"},
      {"vector", R"({"offset": 4})", "/objects/0/components/0/fields/offset", "object"},
      {"list", R"({"weights": {"a": 1}})", "/objects/0/components/0/fields/weights", "expected an array"},
      {"list item", R"({"weights": [1, "x"]})", "/objects/0/components/0/fields/weights/1", "expected a number"},
      {"record", R"({"reward": {"amount": true}})", "/objects/0/components/0/fields/reward/amount",
       "expected an integer"},
      {"dangling", R"({"probe": {"ref": 99}})", "/objects/0/components/0/fields/probe/ref", "dangling reference"},
      {"wrong target", R"({"probe": {"ref": 2}})", "/objects/0/components/0/fields/probe", "is no Test.Content.Probe"},
      {"asset guid", R"({"tuning": {"guid": "ffffffff-0000-4000-8000-000000000000"}})",
       "/objects/0/components/0/fields/tuning/guid", "no asset has GUID"},
      {"asset type", R"({"tuning": {"path": "Window/Prefab"}})", "/objects/0/components/0/fields/tuning",
       "is no configuration asset"},
      {"unknown field", R"({"speeed": 1})", "/objects/0/components/0/fields/speeed", "unknown field"},
      {"unknown operation", R"({"onClick": [{"target": {"ref": 2}, "operation": "Fly", "mode": "none"}]})",
       "/objects/0/components/0/fields/onClick/0/operation", "unknown operation 'Fly'"},
      {"argument kind", R"({"onClick": [{"target": {"ref": 3}, "operation": "Add", "mode": "string",
                            "argument": "x"}]})",
       "/objects/0/components/0/fields/onClick/0/mode", "takes int"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.label);
    Json fields = Json::parse(test.fields);
    fields["title"] = "kept";
    Json objects = Json::array({{{"id", 1},
                                 {"name", "Holder"},
                                 {"components", Json::array({{{"type", "Test.Content.Everything"}, {"id", 2},
                                                               {"fields", fields}},
                                                              {{"type", "Test.Content.Probe"}, {"id", 3}}})}}});
    ContentErrors errors;
    auto roots = Build(objects, errors);
    ASSERT_EQ(errors.Count(), 1u) << (errors.Empty() ? "" : errors.All().front().ToString());
    EXPECT_EQ(errors.All()[0].file, "scene.json");
    EXPECT_EQ(errors.All()[0].path, test.path);
    EXPECT_NE(errors.All()[0].message.find(test.message), std::string::npos) << errors.All()[0].message;
    ASSERT_EQ(roots.size(), 1u);
    auto* built = roots[0]->GetComponent<Everything>();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->title, "kept");
    Object::DestroyNow(roots[0]);
  }
}

TEST_F(ObjectTreeTest, ObjectFaultsSkipTheComponentOrValueAndKeepTheRest) {
  Json objects = Json::parse(R"([
    {"name": "A", "layer": 40, "components": [{"type": "Test.Content.Missing"}, {"type": "Probe", "fields": {"label": "a"}}]},
    {"name": "B", "id": 1, "transform": {"position": {"x": "far"}}},
    7,
    {"name": "C", "id": 1, "components": [{"type": "Test.Content.Tuning"}]}
  ])");
  ContentErrors errors;
  auto roots = Build(objects, errors);
  std::vector<std::string> got;
  for (const auto& error : errors.All()) got.push_back(error.path + ": " + error.message);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"/objects/0/layer", "outside 0..31"},
      {"/objects/0/components/0/type", "unknown type 'Test.Content.Missing'"},
      {"/objects/1/transform/position", "x"},
      {"/objects/2", "expected an object"},
      {"/objects/3/id", "used twice"},
      {"/objects/3/components/0/type", "no component type"},
  };
  ASSERT_EQ(got.size(), expected.size()) << ::testing::PrintToString(got);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(errors.All()[i].path, expected[i].first);
    EXPECT_NE(errors.All()[i].message.find(expected[i].second), std::string::npos) << got[i];
  }
  ASSERT_EQ(roots.size(), 3u);
  EXPECT_EQ(roots[0]->Layer(), 0);
  ASSERT_NE(roots[0]->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(roots[0]->GetComponent<Probe>()->label, "a");
}

TEST_F(ObjectTreeTest, NestedTemplatesTakeOverridesAndKeepTheirReferencesInside) {
  content.Write("Window/Panel", R"({"objects": [{"id": 1, "name": "Panel",
      "components": [{"type": "Test.Content.Everything", "fields": {"other": {"ref": 2}, "count": 1}}],
      "children": [{"id": 2, "name": "Body", "components": [{"type": "Probe", "fields": {"label": "body"}}]}]}]})");
  Json objects = Json::parse(R"([
    {"id": 2, "name": "Target"},
    {"template": {"path": "Window/Panel"}, "name": "Shop", "transform": {"position": {"x": 4, "y": 0, "z": 0}},
     "overrides": [{"field": "count", "value": 5},
                   {"component": "Everything", "field": "anchor", "value": {"ref": 2}},
                   {"path": "Body", "component": "Probe", "field": "label", "value": "changed"},
                   {"path": "Body", "property": "active", "value": false}]}
  ])");
  ContentErrors errors;
  auto roots = Build(objects, errors);
  ASSERT_TRUE(errors.Empty()) << errors.All().front().ToString();
  ASSERT_EQ(roots.size(), 2u);
  GameObject& shop = *roots[1];
  EXPECT_EQ(shop.Name(), "Shop");
  EXPECT_EQ(shop.GetTransform().LocalPosition(), Vector3(4, 0, 0));
  auto* e = shop.GetComponent<Everything>();
  GameObject& body = shop.GetTransform().GetChild(0).GetGameObject();
  EXPECT_EQ(e->count, 5);
  // Id 2 inside the template is its Body; id 2 in the override is the scene's Target.
  EXPECT_EQ(e->other.Get(), &body);
  EXPECT_EQ(e->anchor.Get(), &roots[0]->GetTransform());
  EXPECT_EQ(body.GetComponent<Probe>()->label, "changed");
  EXPECT_FALSE(body.ActiveSelf());
}

TEST_F(ObjectTreeTest, RotationsReadAsQuaternionsOrEulerAngles) {
  const Quaternion expected = Quaternion::Euler(30, 45, 60);
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"transform euler", R"({"transform": {"euler": {"x": 30, "y": 45, "z": 60}}})"},
      {"transform quaternion", R"({"transform": {"rotation": )" + codec::DumpCompact(codec::ToJson(expected)) + "}}"},
      {"field euler", R"({"components": [{"type": "Everything", "fields": {"turn": {"euler": {"x": 30, "y": 45, "z": 60}}}}]})"},
  };
  for (const auto& [label, text] : cases) {
    SCOPED_TRACE(label);
    ContentErrors errors;
    auto roots = Build(Json::array({Json::parse(text)}), errors);
    ASSERT_TRUE(errors.Empty()) << errors.All().front().ToString();
    auto* e = roots[0]->GetComponent<Everything>();
    EXPECT_EQ(e ? e->turn : roots[0]->GetTransform().LocalRotation(), expected);
  }
}

TEST_F(ObjectTreeTest, ATemplateThatHoldsItselfStopsWithAFault) {
  content.Write("Window/Loop", R"({"objects": [{"name": "Loop", "children": [{"template": {"path": "Window/Loop"}}]}]})");
  Json objects = Json::parse(R"([{"template": {"path": "Window/Loop"}}])");
  ContentErrors errors;
  auto roots = Build(objects, errors);
  ASSERT_EQ(errors.Count(), 1u);
  EXPECT_EQ(errors.All()[0].file, "content/Window/Loop.json");
  EXPECT_EQ(errors.All()[0].path, "/objects/0/children/0/template");
  EXPECT_NE(errors.All()[0].message.find("nest deeper"), std::string::npos);
  ASSERT_EQ(roots.size(), 1u);
}

}  // namespace
}  // namespace platform
