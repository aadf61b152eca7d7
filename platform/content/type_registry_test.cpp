/*
 * Checks the registry's promises on a few test types: field order and kinds, lookup by name, base
 * checks, operations called by name, enum members and refusal of duplicates. The registry is
 * static and outlives a single test, while the fixture gives each test its own engine and
 * registers the types first. One test goes further and makes a live object, so that invoked
 * operations can be seen to change it.
 */
#include "platform/content/type_registry.h"

#include <gtest/gtest.h>

#include "platform/content/testing/content_test_types.h"
#include "platform/engine/engine.h"

namespace platform {
namespace {

using testing::Everything;
using testing::Probe;
using testing::Rarity;

class TypeRegistryTest : public ::testing::Test {
 protected:
  // GoogleTest runs this before each test, yet registering a type twice throws, so the helper has
  // to tolerate repeated calls within one process.
  void SetUp() override { testing::RegisterContentTestTypes(); }
  Engine engine;
};

TEST_F(TypeRegistryTest, FieldsKeepDeclarationOrderWithTheirKinds) {
  const TypeInfo* info = TypeRegistry::Find<Everything>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->fullName, "Test.Content.Everything");
  EXPECT_EQ(info->shortName, "Everything");
  EXPECT_EQ(FullTypeName<Everything>(), "Test.Content.Everything");

  struct Expected {
    const char* name;
    FieldKind kind;
  };
  // Compared index by index with AllFields(), so a field added to Everything needs its row at the
  // same position.
  const std::vector<Expected> expected = {
      {"flag", FieldKind::Bool},         {"count", FieldKind::Int},          {"speed", FieldKind::Float},
      {"precise", FieldKind::Double},    {"title", FieldKind::String},       {"rarity", FieldKind::Enum},
      {"size", FieldKind::Vector2},      {"offset", FieldKind::Vector3},     {"border", FieldKind::Vector4},
      {"cell", FieldKind::Vector3Int},   {"turn", FieldKind::Quaternion},    {"tint", FieldKind::Color},
      {"mask", FieldKind::LayerMask},    {"weights", FieldKind::List},       {"rewards", FieldKind::List},
      {"reward", FieldKind::Record},     {"other", FieldKind::ObjectRef},    {"anchor", FieldKind::ObjectRef},
      {"probe", FieldKind::ObjectRef},   {"probes", FieldKind::List},        {"tuning", FieldKind::AssetRef},
      {"prefab", FieldKind::AssetRef},   {"onClick", FieldKind::Event},      {"onValue", FieldKind::Event},
  };
  const auto& fields = info->AllFields();
  // Stops the test on a size mismatch, since the loop below indexes both lists with one counter.
  ASSERT_EQ(fields.size(), expected.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i]->name, expected[i].name) << i;
    EXPECT_EQ(fields[i]->Kind(), expected[i].kind) << expected[i].name;
  }
  // Defaults are written from a default-made Everything, so these values follow its member
  // initialisers.
  EXPECT_EQ(info->FindField("count")->Default(), 3);
  EXPECT_EQ(info->FindField("title")->Default(), "untitled");
}

TEST_F(TypeRegistryTest, NamesBasesAndOperationsResolveThroughTheRegistry) {
  EXPECT_EQ(TypeRegistry::FindByName("Test.Content.Probe"), TypeRegistry::Find<Probe>());
  EXPECT_EQ(TypeRegistry::FindByName("Probe"), TypeRegistry::Find<Probe>());
  std::string error;
  EXPECT_EQ(TypeRegistry::FindByName("Test.Content.Nothing", &error), nullptr);
  EXPECT_NE(error.find("unknown type"), std::string::npos);

  const TypeInfo* probe = TypeRegistry::Find<Probe>();
  EXPECT_TRUE(probe->IsOrDerives<Behaviour>());
  EXPECT_TRUE(probe->IsOrDerives<Component>());
  EXPECT_TRUE(probe->IsOrDerives<Object>());
  EXPECT_FALSE(probe->IsOrDerives<Everything>());
  // Operations of bases are found on the derived type.
  ASSERT_NE(probe->FindOperation("SetEnabled"), nullptr);
  // The argument kind is deduced from the method's parameter type; a method without parameters
  // gives None.
  EXPECT_EQ(probe->FindOperation("Add")->arg, ArgKind::Int);
  EXPECT_EQ(probe->FindOperation("Rename")->arg, ArgKind::String);
  EXPECT_EQ(probe->FindOperation("Hit")->arg, ArgKind::None);

  auto& go = GameObject::Create("p");
  auto& p = go.AddComponent<Probe>();
  EXPECT_TRUE(TypeRegistry::Invoke(p, "Add", OpArg(4)));
  EXPECT_TRUE(TypeRegistry::Invoke(p, "Rename", OpArg(std::string("renamed"))));
  EXPECT_FALSE(TypeRegistry::Invoke(p, "Missing"));
  EXPECT_EQ(p.total, 4);
  EXPECT_EQ(p.label, "renamed");
  // The target is any Object, so a GameObject's operations are invoked the same way as a
  // component's.
  EXPECT_TRUE(TypeRegistry::Invoke(go, "SetActive", OpArg(false)));
  EXPECT_FALSE(go.ActiveSelf());
}

TEST_F(TypeRegistryTest, EnumsKnowTheirMembers) {
  EXPECT_EQ(*Enums::Name(Rarity::Epic), "Epic");
  Rarity parsed{};
  EXPECT_TRUE(Enums::TryParse("Rare", parsed));
  EXPECT_EQ(parsed, Rarity::Rare);
  // A failed parse returns before writing its output, so parsed would still hold Rare here.
  EXPECT_FALSE(Enums::TryParse("Legendary", parsed));
  EXPECT_TRUE(Enums::IsDefined(Rarity::Epic));
  // IsDefined looks for a registered name, and no member was registered with the value 2.
  EXPECT_FALSE(Enums::IsDefined(static_cast<Rarity>(2)));
}

TEST_F(TypeRegistryTest, RegisteringATypeTwiceIsAnError) {
  EXPECT_THROW(TypeRegistry::Component<Probe>("Test.Content.Probe"), std::logic_error);
  // A distinct type under a taken name shows that names must be unique too, not just types.
  struct Other : Component {};
  EXPECT_THROW(TypeRegistry::Component<Other>("Test.Content.Probe"), std::logic_error);
}

}  // namespace
}  // namespace platform
