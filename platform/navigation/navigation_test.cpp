/*
 * Runs the navigation code end to end on small scenes made by the shared fixture: path and point
 * queries, links, carving, baking, source collection and agents. Query tests ask NavMesh directly
 * after building a surface, while agent tests advance the engine in steps and look at where the
 * agents end up. Geometry has to exist before Surface(), which builds from what is in the scene at
 * that moment. Expected positions carry tolerances because the mesh is made from voxels.
 */
#include <gtest/gtest.h>

#include "platform/codec/base64.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_obstacle.h"
#include "platform/navigation/testing/navigation_fixture.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace platform::navigation {
namespace {

using testing::NavigationFixture;

// Sums the straight pieces between corners; a path with no corner or just one has length 0.
float PathLength(const NavMeshPath& path) {
  float total = 0;
  for (std::size_t i = 1; i < path.corners.size(); ++i) total += Vector3::Distance(path.corners[i - 1], path.corners[i]);
  return total;
}

// Looks at corners only, not at the segments between them. That suits link ends, which show up as
// corners of a path that takes the link.
bool PassesNear(const NavMeshPath& path, Vector3 point, float within) {
  for (const auto& c : path.corners)
    if (Vector3::Distance(c, point) <= within) return true;
  return false;
}

class NavMeshQueryTest : public NavigationFixture {};

TEST_F(NavMeshQueryTest, AGapIsCrossedOnlyThroughAJumpLink) {
  GapCourse();
  Surface();
  const Vector3 from{-3, 1, 0}, to{3, 1, 0};
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
  // The query still answers true here: a partial path leads as far as the near side allows, so the
  // status has to be checked as well.
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial) << "no way across without a link";

  auto& link = Link({-1.8f, 1, 0}, {1.8f, 1, 0});
  ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // Both ends must be corners, which shows that the path went over the link and not some other
  // way.
  EXPECT_TRUE(PassesNear(path, {-1.8f, 1, 0}, 0.3f) && PassesNear(path, {1.8f, 1, 0}, 0.3f));
  EXPECT_NEAR(path.corners.back().x, 3, 0.05f);

  // A mask without the jump area keeps to the ground; the link goes with its object.
  ASSERT_TRUE(NavMesh::CalculatePath(from, to, 1 << NavMeshAreas::Walkable, path));
  // The fixture's link has the Jump area, so a mask with just the Walkable bit shuts it out.
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  ASSERT_TRUE(NavMesh::CalculatePath(to, from, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << "links are both ways by default";
  // Deactivating the object runs OnDisable, which removes the link from the mesh without a rebuild
  // of the surface.
  link.GetGameObject().SetActive(false);
  ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
}

TEST_F(NavMeshQueryTest, ALinkOneWayOnlyAndLinksMovedAtRunTime) {
  GapCourse();
  Surface();
  auto& link = Link({-1.8f, 1, 0}, {1.8f, 1, 0});
  link.SetBidirectional(false);
  NavMeshPath path;
  // Right to left goes against the link's direction; the same trip from left to right must still
  // work.
  ASSERT_TRUE(NavMesh::CalculatePath({3, 1, 0}, {-3, 1, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  ASSERT_TRUE(NavMesh::CalculatePath({-3, 1, 0}, {3, 1, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // Ends given in the object's space follow the object when the link is put in again.
  link.GetTransform().SetPosition({0, 0, 1});
  // Moving the transform does not go through Changed, but this setter does, and the ends are then
  // worked out from the new pose: (1.8, 1, 0) moves to (1.8, 1, 1).
  link.SetBidirectional(true);
  ASSERT_TRUE(NavMesh::CalculatePath({3, 1, 0}, {-3, 1, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_TRUE(PassesNear(path, {1.8f, 1, 1}, 0.3f));
  link.GetGameObject().SetActive(false);
  // The link has already left the world by now, so its destructor finds world_ null and does not
  // remove it twice.
  Object::DestroyNow(link.GetGameObject());
  ASSERT_TRUE(NavMesh::CalculatePath({3, 1, 0}, {-3, 1, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
}

TEST_F(NavMeshQueryTest, ACarvedObstacleReroutesAPath) {
  Floor();
  Surface();
  const Vector3 from{-8, 0, 0}, to{8, 0, 0};
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
  ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // Two corners are just the start and the end, 16 apart.
  EXPECT_EQ(path.corners.size(), 2u) << "open floor: straight across";
  float straight = PathLength(path);

  auto& wall = GameObject::Create("wall");
  auto& obstacle = wall.AddComponent<NavMeshObstacle>();
  obstacle.size = {2, 2, 12};
  // size is a plain field with no setter to carve again, so the object is switched off and on to
  // make the obstacle start over with the new box.
  wall.SetActive(false);
  wall.SetActive(true);
  ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_GT(path.corners.size(), 2u);
  // The wall covers x from -1 to 1 and z from -6 to 6. Going round an end takes at least 9.2 + 2 +
  // 9.2 = 20.4, well over the straight 16 plus 1.
  EXPECT_GT(PathLength(path), straight + 1.0f);
  for (const auto& c : path.corners) EXPECT_FALSE(std::abs(c.x) < 1 && std::abs(c.z) < 6) << "corner inside the wall";

  // A box turned a quarter about y now lies across x: the way around is short again.
  wall.SetActive(false);
  wall.GetTransform().SetEulerAngles({0, 90, 0});
  wall.SetActive(true);
  // Turned, the box covers x from -6 to 6 and z from -1 to 1, so this trip along z is the one it
  // blocks. The same sum gives at least 20.4, above the 17 asked for.
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -8}, {0, 0, 8}, NavMesh::AllAreas, path));
  EXPECT_GT(PathLength(path), 17.0f);
  wall.SetActive(false);
  ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
  EXPECT_EQ(path.corners.size(), 2u) << "the hole closes when the obstacle goes";
}

TEST_F(NavMeshQueryTest, NearestAndRandomPointsStayOnTheMesh) {
  Floor();
  Block("tower", {10, 2, 10}, {4, 4, 4});  // its top at y = 4, cut off from the floor
  Surface();
  NavMeshHit hit;
  // The point hangs 0.7 above the floor, within the search range of 1, so the hit lands at y = 0
  // and about 0.7 away.
  ASSERT_TRUE(NavMesh::SamplePosition({1, 0.7f, 2}, hit, 1.0f, NavMesh::AllAreas));
  EXPECT_TRUE(hit.hit);
  EXPECT_NEAR(hit.position.y, 0, 0.2f);
  EXPECT_NEAR(hit.distance, 0.7f, 0.2f);
  // From y = 5 the floor is 5 away, five times the search range.
  EXPECT_FALSE(NavMesh::SamplePosition({1, 5, 2}, hit, 1.0f, NavMesh::AllAreas)) << "too far above";
  EXPECT_FALSE(NavMesh::SamplePosition({1, 0, 2}, hit, 1.0f, 1 << NavMeshAreas::Jump)) << "no jump polygons there";

  Random::InitState(7);
  std::vector<Vector3> first;
  for (int i = 0; i < 20; ++i) {
    Vector3 p;
    ASSERT_TRUE(NavMesh::RandomReachablePoint({0, 0, 0}, 3, NavMesh::AllAreas, p));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, p, NavMesh::AllAreas, path));
    // A complete path back from the centre is what proves that the point is reachable and not
    // merely near.
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(p.y, 0, 0.2f) << "never on the tower";
    first.push_back(p);
  }
  // The first loop also made path queries and this one does not, so equal points show that those
  // queries use up no random draws.
  Random::InitState(7);
  for (int i = 0; i < 20; ++i) {
    Vector3 p;
    NavMesh::RandomReachablePoint({0, 0, 0}, 3, NavMesh::AllAreas, p);
    EXPECT_EQ(p, first[static_cast<std::size_t>(i)]) << "a seed replays the draws";
  }
}

TEST_F(NavMeshQueryTest, TheSameSceneBuildsTheSameMeshAndBakedDataReadsBack) {
  GapCourse();
  // The step spans y 1.0 to 1.4 and gives the build more than flat ground to reproduce.
  Block("step", {3, 1.2f, 3}, {2, 0.4f, 2});
  auto sources = NavMeshSurface::CollectSources(engine.ActiveScene(), NavMeshCollectGeometry::PhysicsColliders,
                                                LayerMask{~0u});
  NavMeshData a = BuildNavMeshData(sources, {}), b = BuildNavMeshData(sources, {});
  ASSERT_FALSE(a.Empty());
  std::string bytes = a.Serialize();
  EXPECT_EQ(bytes, b.Serialize());

  NavMeshData read;
  ASSERT_TRUE(NavMeshData::Deserialize(bytes, read));
  // Writing the data out again compares everything the format holds in one go.
  EXPECT_EQ(read.Serialize(), bytes);
  // Cuts at nothing, inside the first bytes, halfway and one byte short. `read` still holds the
  // good mesh before the first cut, so the Empty check shows that a failed read clears it.
  for (std::size_t cut : {std::size_t{0}, std::size_t{7}, bytes.size() / 2, bytes.size() - 1}) {
    EXPECT_FALSE(NavMeshData::Deserialize(bytes.substr(0, cut), read)) << cut;
    EXPECT_TRUE(read.Empty());
  }
  std::string bent = bytes;
  // XOR with a nonzero value changes the byte whatever it was.
  bent[72] = static_cast<char>(bent[72] ^ 0x5A);  // the first layer's magic
  EXPECT_FALSE(NavMeshData::Deserialize(bent, read));

  // A surface with baked data uses it and does not look at the scene.
  auto asset = std::make_shared<NavMeshDataAsset>();
  std::vector<std::string> errors;
  asset->SetData(a);
  // With the ground gone, a build from the scene could not give a mesh near (-3, 1, 0); only the
  // step on the right is left. A hit there must come from the baked data.
  Object::DestroyNow(*engine.Find("left"));
  Object::DestroyNow(*engine.Find("right"));
  auto& go = GameObject::Create("baked");
  // The object is inactive while the asset is set, so Awake does not run before the surface has
  // its baked data.
  go.SetActive(false);
  go.AddComponent<NavMeshSurface>().SetBakedData(AssetRef<NavMeshDataAsset>(asset));
  go.SetActive(true);
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({-3, 1, 0}, hit, 0.5f, NavMesh::AllAreas));
  EXPECT_EQ(NavMeshDataAsset::ToJson(a, "g")["data"], codec::Base64Encode(bytes));
}

TEST_F(NavMeshQueryTest, TheSurfaceTakesStaticObjectsOfItsGeometryKindAndLayers) {
  Floor();                                     // a collider on layer 0
  auto& deck = GameObject::Create("deck");     // a plane drawn on layer 3, 2 m up
  deck.GetTransform().SetPosition({0, 2, 0});
  deck.SetStatic(true);
  deck.SetLayer(3);
  deck.AddComponent<render::MeshFilter>().SetPrimitive(render::PrimitiveType::Plane);
  deck.AddComponent<render::MeshRenderer>();
  Block("crate", {8, 0.5f, 8}, {2, 1, 2}).SetStatic(false);  // moves: not part of the mesh
  struct Case {
    const char* name;
    NavMeshCollectGeometry geometry;
    std::uint32_t layers;
    bool floor, deckTop, crateTop;
  };
  // In each row the last three flags say which of the three tops the mesh should have. No row
  // expects the crate, whose top is at y = 1.
  const Case cases[] = {
      {"colliders", NavMeshCollectGeometry::PhysicsColliders, ~0u, true, false, false},
      {"render meshes", NavMeshCollectGeometry::RenderMeshes, ~0u, false, true, false},
      {"render meshes, layer 3 left out", NavMeshCollectGeometry::RenderMeshes, ~(1u << 3), false, false, false},
  };
  for (const auto& c : cases) {
    auto sources = NavMeshSurface::CollectSources(engine.ActiveScene(), c.geometry, LayerMask{c.layers});
    NavMeshData data = BuildNavMeshData(sources, {});
    // An empty mesh is not tried on a surface: Awake would take empty baked data as none, build
    // from the scene's colliders and find the floor.
    if (!c.floor && !c.deckTop) {
      EXPECT_TRUE(data.Empty()) << c.name;
      continue;
    }
    auto& go = GameObject::Create("surface");
    go.SetActive(false);
    auto& surface = go.AddComponent<NavMeshSurface>();
    auto asset = std::make_shared<NavMeshDataAsset>();
    asset->SetData(data);
    surface.SetBakedData(AssetRef<NavMeshDataAsset>(asset));
    go.SetActive(true);
    NavMeshHit hit;
    // The three heights probed are 0, 2 and 1, at least 1 apart, so a search range of 0.3 cannot
    // take one top for another.
    EXPECT_EQ(NavMesh::SamplePosition({0, 0, 0}, hit, 0.3f, NavMesh::AllAreas), c.floor) << c.name;
    EXPECT_EQ(NavMesh::SamplePosition({0, 2, 0}, hit, 0.3f, NavMesh::AllAreas), c.deckTop) << c.name;
    EXPECT_EQ(NavMesh::SamplePosition({8, 1, 8}, hit, 0.3f, NavMesh::AllAreas), c.crateTop) << c.name;
    // Removed so that its mesh cannot answer the next row's probes.
    Object::DestroyNow(go);
  }
}

class NavMeshAgentTest : public NavigationFixture {};

TEST_F(NavMeshAgentTest, APathIsPendingUntilTheNavigationPassAndTheAgentArrives) {
  Floor();
  Surface();
  auto& agent = Agent({-6, 0, 0});
  ASSERT_TRUE(agent.IsOnNavMesh());
  EXPECT_FALSE(agent.HasPath());
  EXPECT_EQ(agent.RemainingDistance(), 0);
  ASSERT_TRUE(agent.SetDestination({6, 0, 2}));
  // SetDestination only files the request; the path appears once a tick has run the navigation
  // pass.
  EXPECT_TRUE(agent.PathPending());
  EXPECT_FALSE(agent.HasPath());
  engine.Tick(1.0 / 30);
  EXPECT_FALSE(agent.PathPending());
  EXPECT_TRUE(agent.HasPath());
  EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::PathComplete);
  // After one tick the agent has hardly moved, so what remains is close to the full sqrt(12² +
  // 2²), about 12.17.
  EXPECT_NEAR(agent.RemainingDistance(), Vector3::Distance({-6, 0, 0}, {6, 0, 2}), 0.3f);
  EXPECT_FALSE(HasArrived(agent));

  Seconds(8);
  EXPECT_TRUE(HasArrived(agent));
  float left = Vector3::Distance(agent.GetTransform().Position(), {6, 0, 2});
  EXPECT_LE(left, agent.stoppingDistance + 0.05f);
  EXPECT_GT(left, 0.2f) << "it stops at its stopping distance";
  Vector3 facing = agent.GetTransform().Forward();
  // The straight heading is (12, 2) / 12.17, about 0.99 along x; 0.8 leaves room for the last
  // turn.
  EXPECT_GT(facing.x, 0.8f) << "turned toward where it walked";

  agent.ResetPath();
  EXPECT_FALSE(agent.HasPath());
  EXPECT_EQ(agent.RemainingDistance(), 0);
}

TEST_F(NavMeshAgentTest, StoppedSlowAndUndrivenAgents) {
  Floor();
  Surface();
  auto& stopped = Agent({-6, 0, -4});
  auto& ghost = Agent({-6, 0, 4});
  ghost.updatePosition = false;
  stopped.SetIsStopped(true);
  stopped.SetDestination({6, 0, -4});
  ghost.SetDestination({6, 0, 4});
  Seconds(2);
  EXPECT_NEAR(stopped.GetTransform().Position().x, -6, 0.01f);
  // Stopping holds the agent in place but still lets its path be found, ready for when it is
  // released.
  EXPECT_TRUE(stopped.HasPath());
  EXPECT_NEAR(ghost.GetTransform().Position().x, -6, 0.01f) << "the transform is left alone";
  // From -6 to beyond -2 is more than 4 m in two seconds, seen only in the simulated position.
  EXPECT_GT(ghost.NextPosition().x, -2) << "while the simulation walks on";

  // A teleport of the transform takes the agent along.
  stopped.SetIsStopped(false);
  // The destination (6, 0, -4) still stands. From x = 4 just 2 m are left, which two seconds
  // cover; the full 12 m from the old place would take longer.
  stopped.GetTransform().SetPosition({4, 0, -4});
  Seconds(2);
  EXPECT_TRUE(HasArrived(stopped));
  EXPECT_TRUE(stopped.Warp({0, 0, 8}));
  EXPECT_FALSE(stopped.HasPath()) << "a warp drops the path";
  EXPECT_NEAR(stopped.GetTransform().Position().z, 8, 0.01f);
}

TEST_F(NavMeshAgentTest, AnAgentWaitsOnALinkUntilItsTraversalIsComplete) {
  GapCourse();
  Surface();
  Link({-1.8f, 1, 0}, {1.8f, 1, 0});
  auto& agent = Agent({-3.5f, 1, 0}, 0.3f);
  ASSERT_TRUE(agent.SetDestination({3.5f, 1, 0}));
  // At most 300 ticks, 10 seconds, so an agent that never reaches the link fails the check below
  // instead of hanging the test.
  for (int i = 0; i < 300 && !agent.IsOnOffMeshLink(); ++i) engine.Tick(1.0 / 30);
  ASSERT_TRUE(agent.IsOnOffMeshLink());
  const auto& link = agent.CurrentOffMeshLinkData();
  EXPECT_TRUE(link.valid);
  EXPECT_EQ(link.area, NavMeshAreas::Jump);
  EXPECT_NEAR(link.startPos.x, -1.8f, 0.3f);
  EXPECT_NEAR(link.endPos.x, 1.8f, 0.3f);
  // Waiting on a link counts as being on the mesh, but not as having arrived.
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_FALSE(HasArrived(agent));

  Vector3 held = agent.GetTransform().Position();
  Seconds(1);
  EXPECT_EQ(agent.GetTransform().Position(), held) << "no traversal of its own";
  agent.CompleteOffMeshLink();
  EXPECT_FALSE(agent.IsOnOffMeshLink());
  // No tick runs in between: completing the link puts the agent at the far end at once.
  EXPECT_NEAR(agent.GetTransform().Position().x, 1.8f, 0.3f);
  Seconds(3);
  EXPECT_TRUE(HasArrived(agent));
  EXPECT_NEAR(agent.GetTransform().Position().x, 3.5f, 0.35f);
}

// The steering keeps a link's traversal per slot: an agent put on the mesh just after another
// caught its link must not be carried over that link in its place.
TEST_F(NavMeshAgentTest, AnAgentPlacedWhileAnotherTakesALinkStaysWhereItWasPut) {
  GapCourse();
  Surface();
  Link({-1.8f, 1, 0}, {1.8f, 1, 0});
  auto& jumper = Agent({-3.5f, 1, 0}, 0.3f);
  ASSERT_TRUE(jumper.SetDestination({3.5f, 1, 0}));
  for (int i = 0; i < 300 && !jumper.IsOnOffMeshLink(); ++i) engine.Tick(1.0 / 30);
  ASSERT_TRUE(jumper.IsOnOffMeshLink());
  auto& late = Agent({-3.5f, 1, 1.5f}, 0.3f);
  // Read after the agent was created, so a shift onto the mesh at placement does not count as
  // drift.
  const Vector3 put = late.GetTransform().Position();
  for (int i = 0; i < 30; ++i) {
    engine.Tick(1.0 / 30);
    // Checked on each frame, since a short trip along the link and back would not show at the end.
    ASSERT_LT(Vector3::Distance(late.GetTransform().Position(), put), 0.05f) << "frame " << i;
  }
  // Finishing the traversal must move only the jumper; the other agent is measured once more
  // afterwards.
  jumper.CompleteOffMeshLink();
  Seconds(2);
  EXPECT_TRUE(HasArrived(jumper));
  EXPECT_LT(Vector3::Distance(late.GetTransform().Position(), put), 0.05f);
}

TEST_F(NavMeshAgentTest, AgentsKeepApartOnTheWay) {
  Floor();
  Surface();
  // Start points 0.2 apart in z keep the meeting from being exactly head-on.
  auto& a = Agent({-6, 0, 0.1f});
  auto& b = Agent({6, 0, -0.1f});
  a.SetDestination({6, 0, 0});
  b.SetDestination({-6, 0, 0});
  // Starts above the real distance of about 12, so the first tick replaces it.
  float closest = 100;
  for (int i = 0; i < 240; ++i) {
    engine.Tick(1.0 / 30);
    closest = std::min(closest, Vector3::Distance(a.GetTransform().Position(), b.GetTransform().Position()));
  }
  EXPECT_GT(closest, 0.7f) << "they pass instead of walking through each other";
  EXPECT_TRUE(HasArrived(a));
  EXPECT_TRUE(HasArrived(b));
}

TEST_F(NavMeshAgentTest, ASceneWithoutGeometryHasNoMeshAndOneWarning) {
  // The capture has to exist before Surface(), because the warning comes from the build.
  LogCapture log(true);
  auto& trigger = Block("zone", {0, 0, 0}, {4, 1, 4});
  // Neither object counts as geometry: CollectSources skips triggers, and the second block is not
  // static.
  trigger.GetComponent<physics::BoxCollider>()->SetIsTrigger(true);
  Block("moving", {0, -1, 0}, {10, 1, 10}).SetStatic(false);
  Surface();
  auto& agent = Agent({0, 0, 0});
  EXPECT_FALSE(world.HasNavMesh());
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  Seconds(1);
  // Still one after a second of ticks, as a build that found nothing is not tried again.
  EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1u);
  EXPECT_EQ(agent.GetTransform().Position(), Vector3{});
}

}  // namespace
}  // namespace platform::navigation
