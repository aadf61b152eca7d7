#pragma once

// The climb-sized course the bot benches run on: 10 x 10 blocks of 5 x 5 m with 1 m gaps,
// every gap bridged by a jump link, and the navmesh built from them.

#include "platform/core/math.h"
#include "platform/engine/game_object.h"
#include "platform/navigation/nav_mesh_link.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/collider.h"

namespace bench {

// The top centre of block (i, j), both 0..9.
inline platform::Vector3 BlockTop(int i, int j) {
  return {static_cast<float>(i) * 6.0f - 27.0f, 0.5f, static_cast<float>(j) * 6.0f};
}

inline void BlockCourse() {
  using platform::GameObject;
  using platform::Vector3;
  namespace nav = platform::navigation;
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) {
      auto& go = GameObject::Create("block");
      go.GetTransform().SetPosition(BlockTop(i, j) - Vector3{0, 0.5f, 0});
      go.SetStatic(true);
      go.AddComponent<platform::physics::BoxCollider>().SetSize({5, 1, 5});
    }
  auto link = [](Vector3 start, Vector3 end) {
    auto& go = GameObject::Create("NavMeshLink");
    go.SetActive(false);
    auto& l = go.AddComponent<nav::NavMeshLink>();
    l.SetStartPoint(start);
    l.SetEndPoint(end);
    l.SetArea(nav::NavMeshAreas::Jump);
    go.SetActive(true);
  };
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) {
      Vector3 top = BlockTop(i, j);
      if (i < 9) link(top + Vector3{1.8f, 0, 0}, top + Vector3{4.2f, 0, 0});
      if (j < 9) link(top + Vector3{0, 0, 1.8f}, top + Vector3{0, 0, 4.2f});
    }
  GameObject::Create("surface").AddComponent<nav::NavMeshSurface>();
}

}  // namespace bench
