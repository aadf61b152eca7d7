#include "app/window/scene_geometry.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace ascendo::window {
namespace {

using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;
namespace physics = platform::physics;

class SceneGeometryTest : public ::testing::Test {
 protected:
  GameObject& Object(const char* name, Vector3 position, Quaternion rotation = Quaternion::Identity(),
                     Vector3 scale = {1, 1, 1}) {
    auto& go = GameObject::Create(name);
    go.GetTransform().SetPosition(position);
    go.GetTransform().SetRotation(rotation);
    go.GetTransform().SetLocalScale(scale);
    return go;
  }
  SceneGeometry Build() {
    SceneGeometry g;
    builder.Build(engine, g);
    return g;
  }
  static std::pair<Vector3, Vector3> Extent(const std::vector<SceneVertex>& vertices) {
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const auto& v : vertices) {
      lo = Vector3::Min(lo, {v.x, v.y, v.z});
      hi = Vector3::Max(hi, {v.x, v.y, v.z});
    }
    return {lo, hi};
  }
  static void ExpectNear(Vector3 a, Vector3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
  }

  platform::Engine engine;
  SceneGeometryBuilder builder;
};

// Each shape where the physics has it: transform, scale, centre offset and capsule axis.
TEST_F(SceneGeometryTest, ShapesSitWhereTheirCollidersAre) {
  struct Case {
    const char* what;
    std::function<void()> make;
    std::size_t triangles;
    Vector3 min, max;
  };
  const std::vector<Case> cases = {
      {"scaled box with a centre",
       [&] {
         auto& box = Object("Box", {1, 2, 3}, Quaternion::Identity(), {2, 1, 1}).AddComponent<physics::BoxCollider>();
         box.SetSize({1, 2, 3});
         box.SetCenter({0.5f, 0, 0});
       },
       12, {1, 1, 1.5f}, {3, 3, 4.5f}},
      {"box turned a quarter about y",
       [&] { Object("Turned", {0, 0, 0}, Quaternion::Euler(0, 90, 0)).AddComponent<physics::BoxCollider>().SetSize({4, 1, 2}); },
       12, {-1, -0.5f, -2}, {1, 0.5f, 2}},
      {"sphere takes the largest scale",
       [&] { Object("Ball", {0, 5, 0}, Quaternion::Identity(), {1, 3, 1}).AddComponent<physics::SphereCollider>().SetRadius(0.5f); },
       16 * 10 * 2, {-1.5f, 3.5f, -1.5f}, {1.5f, 6.5f, 1.5f}},
      {"capsule along x",
       [&] {
         auto& c = Object("Log", {0, 1, 0}).AddComponent<physics::CapsuleCollider>();
         c.SetDirection(0);
         c.SetHeight(4);
         c.SetRadius(0.5f);
       },
       16 * 12 * 2, {-2, 0.5f, -0.5f}, {2, 1.5f, 0.5f}},
      {"mesh in its object's space",
       [&] {
         Object("Ramp", {0, 0, 10}, Quaternion::Identity(), {2, 1, 1}).AddComponent<physics::MeshCollider>().SetMesh(
             {{0, 0, 0}, {1, 0, 0}, {0, 1, 2}, {1, 1, 2}}, {0, 1, 2, 1, 3, 2});
       },
       2, {0, 0, 10}, {2, 1, 12}},
  };
  for (const auto& c : cases) {
    for (auto* go : engine.FindObjectsOfType<physics::Collider>()) platform::Object::DestroyNow(go->GetGameObject());
    c.make();
    SceneGeometry g = Build();
    EXPECT_EQ(g.triangles.size(), c.triangles * 3) << c.what;
    auto [lo, hi] = Extent(g.triangles);
    ExpectNear(lo, c.min, 0.02f, c.what);
    ExpectNear(hi, c.max, 0.02f, c.what);
    ASSERT_TRUE(g.bounds) << c.what;
  }
}

TEST_F(SceneGeometryTest, LightingTriggersAndCharacters) {
  Object("Floor", {0, 0, 0}).AddComponent<physics::BoxCollider>();
  SceneGeometry floor = Build();
  // The top face (y = 0.5) is lit more than the bottom.
  float top = 0, bottom = 1e9f;
  for (const auto& v : floor.triangles) {
    if (v.y > 0.49f) top = std::max(top, v.r);
    if (v.y < -0.49f) bottom = std::min(bottom, v.r);
  }
  EXPECT_GT(top, bottom * 1.5f);

  auto& zone = Object("Zone", {0, 3, 0}).AddComponent<physics::SphereCollider>();
  zone.SetIsTrigger(true);
  auto& hero = Object("Hero", {5, 1, 0}, Quaternion::Euler(0, 90, 0));
  hero.AddComponent<physics::CapsuleCollider>();
  SceneGeometry g = Build();
  // The trigger is a wire frame only, the capsule a body with a facing line and its name.
  EXPECT_EQ(g.triangles.size(), floor.triangles.size() + 16 * 12 * 2 * 3);
  EXPECT_EQ(g.lines.size(), 16 * 10 * 2 * 3 * 2 + 2);
  ASSERT_EQ(g.labels.size(), 1u);
  EXPECT_EQ(g.labels[0].text, "Hero");
  EXPECT_GT(g.labels[0].position.y, 2.0f);
  const SceneVertex& a = g.lines[g.lines.size() - 2];
  const SceneVertex& b = g.lines.back();
  EXPECT_GT(b.x - a.x, 0.4f);  // facing +x after a quarter turn
  EXPECT_NEAR(b.z - a.z, 0, 1e-3f);
  EXPECT_NEAR(a.x, 5.5f, 1e-3f);  // from the body's front

  // A body makes its colliders vivid, a static one is paler; colours stay per name.
  EXPECT_EQ(SceneGeometryBuilder::ColourFor("Step", true), SceneGeometryBuilder::ColourFor("Step", true));
  auto spread = [](platform::Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
  for (const char* name : {"Step", "Boulder", "Player", "x"})
    EXPECT_LT(spread(SceneGeometryBuilder::ColourFor(name, true)), spread(SceneGeometryBuilder::ColourFor(name, false)))
        << name;
}

// Meshes are kept between frames; moving, swapping or re-centring one must still show.
TEST_F(SceneGeometryTest, KeptMeshesFollowTheirChanges) {
  auto& go = Object("Course", {0, 0, 0});
  auto& mesh = go.AddComponent<physics::MeshCollider>();
  mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
  auto minX = [&] { return Extent(Build().triangles).first.x; };
  EXPECT_NEAR(minX(), 0, 1e-4f);
  EXPECT_NEAR(minX(), 0, 1e-4f);
  go.GetTransform().SetPosition({5, 0, 0});
  EXPECT_NEAR(minX(), 5, 1e-4f);
  mesh.SetMesh({{-2, 0, 0}, {1, 0, 0}, {0, 0, 1}, {3, 0, 0}}, {0, 1, 2, 1, 3, 2});
  SceneGeometry g = Build();
  EXPECT_EQ(g.triangles.size(), 6u);
  EXPECT_NEAR(Extent(g.triangles).first.x, 3, 1e-4f);
  mesh.SetCenter({0, 1, 0});
  EXPECT_NEAR(Extent(Build().triangles).first.y, 1, 1e-4f);
  go.SetActive(false);
  EXPECT_TRUE(Build().triangles.empty());
}

TEST_F(SceneGeometryTest, TheNavMeshShowsAsTrianglesJustAboveTheGround) {
  SceneGeometry g;
  AddNavMeshGeometry(engine, g);
  EXPECT_TRUE(g.triangles.empty()) << "no navmesh, nothing drawn";
  auto& floor = Object("floor", {0, -0.5f, 0});
  floor.SetStatic(true);
  floor.AddComponent<physics::BoxCollider>().SetSize({10, 1, 10});
  Object("surface", {}).AddComponent<platform::navigation::NavMeshSurface>();
  AddNavMeshGeometry(engine, g);
  ASSERT_FALSE(g.triangles.empty());
  EXPECT_EQ(g.triangles.size() % 3, 0u);
  auto [low, high] = Extent(g.triangles);
  EXPECT_GT(low.y, 0.0f);
  EXPECT_LT(high.y, 0.5f);
  EXPECT_LT(high.x, 5.0f) << "kept a radius in from the edge";
}

}  // namespace
}  // namespace ascendo::window
