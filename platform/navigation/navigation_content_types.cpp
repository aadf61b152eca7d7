/*
 * Tells the type registry which navigation types and fields content may hold, and under which
 * names. Each field name is tied to a member pointer, so a value can be stored straight into the
 * member without passing through its setter. The names are the data format: renaming one here cuts
 * off content that uses the old name, while renaming the C++ member does not. The work sits in the
 * initialiser of a function-local static, so repeated calls register nothing twice.
 */
#include "platform/content/type_registry.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_link.h"
#include "platform/navigation/nav_mesh_obstacle.h"
#include "platform/navigation/nav_mesh_surface.h"

namespace platform::navigation {

// Surfaces, agents, links and obstacles as scene data; a baked navmesh is an asset.
void RegisterNavigationContentTypes() {
  static const bool once = [] {
    // "data" goes to the Base64 text, not to data_; OnFieldsRead decodes it afterwards. Name and
    // key must match what NavMeshDataAsset::ToJson writes, or a bake cannot be read back.
    TypeRegistry::Asset<NavMeshDataAsset>("Platform.Navigation.NavMeshData").Field("data", &NavMeshDataAsset::encoded_);
    TypeRegistry::Enum<NavMeshCollectGeometry>("Platform.Navigation.NavMeshCollectGeometry")
        .Value("RenderMeshes", NavMeshCollectGeometry::RenderMeshes)
        .Value("PhysicsColliders", NavMeshCollectGeometry::PhysicsColliders);
    // navMeshData_ is private and reachable here through the friend declaration. built_ and
    // published_ are left out because they are run-time state.
    TypeRegistry::Component<NavMeshSurface>("Platform.Navigation.NavMeshSurface")
        .Base<Behaviour>()
        .Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("agentClimb", &NavMeshSurface::agentClimb)
        .Field("agentSlope", &NavMeshSurface::agentSlope)
        .Field("voxelSize", &NavMeshSurface::voxelSize)
        .Field("tileSize", &NavMeshSurface::tileSize)
        .Field("useGeometry", &NavMeshSurface::useGeometry)
        .Field("layerMask", &NavMeshSurface::layerMask)
        .Field("navMeshData", &NavMeshSurface::navMeshData_);
    // Only tuning values are listed; an agent's destination and path are not part of its scene
    // data.
    TypeRegistry::Component<NavMeshAgent>("Platform.Navigation.NavMeshAgent")
        .Base<Behaviour>()
        .Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("autoRepath", &NavMeshAgent::autoRepath)
        .Field("avoidancePriority", &NavMeshAgent::avoidancePriority)
        .Field("baseOffset", &NavMeshAgent::baseOffset)
        .Field("height", &NavMeshAgent::height)
        .Field("radius", &NavMeshAgent::radius)
        .Field("areaMask", &NavMeshAgent::areaMask)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("autoTraverseOffMeshLink", &NavMeshAgent::autoTraverseOffMeshLink);
    // These private members are written without Changed, which is enough for values set before the
    // link is enabled, since OnEnable adds it with what they hold.
    TypeRegistry::Component<NavMeshLink>("Platform.Navigation.NavMeshLink")
        .Base<Behaviour>()
        .Field("startPoint", &NavMeshLink::startPoint_)
        .Field("endPoint", &NavMeshLink::endPoint_)
        .Field("bidirectional", &NavMeshLink::bidirectional_)
        .Field("area", &NavMeshLink::area_)
        .Field("costModifier", &NavMeshLink::costModifier_);
    TypeRegistry::Enum<NavMeshObstacleShape>("Platform.Navigation.NavMeshObstacleShape")
        .Value("Capsule", NavMeshObstacleShape::Capsule)
        .Value("Box", NavMeshObstacleShape::Box);
    // The obstacle's ref_ and world_ belong to the running tile cache and are not stored.
    TypeRegistry::Component<NavMeshObstacle>("Platform.Navigation.NavMeshObstacle")
        .Base<Behaviour>()
        .Field("shape", &NavMeshObstacle::shape)
        .Field("center", &NavMeshObstacle::center)
        .Field("size", &NavMeshObstacle::size)
        .Field("radius", &NavMeshObstacle::radius)
        .Field("height", &NavMeshObstacle::height)
        .Field("carving", &NavMeshObstacle::carving);
    return true;
  }();
  (void)once;
}

}  // namespace platform::navigation
