#include "foundation/utility/dev_tools.h"

#include <gtest/gtest.h>

#include "foundation/utility/utility_types.h"
#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Dev {
namespace {

using platform::GameObject;
using platform::Ref;
using platform::Vector3;

TEST(DevToolsTest, ResetParentShiftsEveryListedTransformByTheParentOnAllAxes) {
  Utility::RegisterUtilityTypes();
  platform::Engine engine;
  GameObject& parent = GameObject::Create("Parent");
  parent.GetTransform().SetPosition({1, 2, 3});
  GameObject& a = GameObject::Create("A");
  GameObject& b = GameObject::Create("B");
  a.GetTransform().SetPosition({10, 10, 10});
  b.GetTransform().SetPosition({-1, 0, 5});
  auto& reset = GameObject::Create("Tool").AddComponent<TransformParentReset>();
  reset._parent = Ref<platform::Transform>(&parent.GetTransform());
  reset._transforms = {Ref<platform::Transform>(&a.GetTransform()), Ref<platform::Transform>(&b.GetTransform())};

  ASSERT_TRUE(platform::TypeRegistry::Invoke(reset, "Reset Parent"));
  EXPECT_EQ(a.GetTransform().Position(), (Vector3{11, 12, 13}));
  EXPECT_EQ(b.GetTransform().Position(), (Vector3{0, 2, 8}));
}

}  // namespace
}  // namespace Kordel::Script::Core::Dev
