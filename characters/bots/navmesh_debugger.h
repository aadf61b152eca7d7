#pragma once

#include <vector>

#include "platform/content/asset.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace Kordel::Script::Core::GameMember {

// Editor aid: draws an agent's destination and path corners, and can send test agents made
// like it to the same destination.
class NavmeshDebugger : public platform::Behaviour {
 public:
  struct DebugBox {
    platform::Vector3 Center;
    platform::Vector3 Size;
    platform::Color Color;
  };
  static constexpr platform::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

  platform::Ref<platform::navigation::NavMeshAgent> _navMeshAgent;
  platform::Vector3 _size{0.35f, 15, 0.35f};
  platform::AssetRef<platform::Template> _bot;
  std::vector<platform::Ref<platform::navigation::NavMeshAgent>> _bots;
  platform::Vector3 _cornerSize{0.25f, 13, 0.25f};

  void CreateBot();
  void RemoveBots();
  void OnDebugDraw() override;
  const std::vector<DebugBox>& DrawnBoxes() const { return _drawn; }

 private:
  void DrawAgent(const platform::navigation::NavMeshAgent& agent, platform::Color destination, platform::Color corners);
  std::vector<DebugBox> _drawn;
};

}  // namespace Kordel::Script::Core::GameMember
