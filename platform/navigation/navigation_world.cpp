/*
 * Builds a Detour navmesh from the last registered surface and moves agents over it with a Detour
 * crowd. Surfaces, links and obstacles only record changes, and Flush turns them into rebuilt
 * tiles before a query or a step reads the mesh. In the Navigation phase Step flushes, computes
 * waiting paths, sets speeds, updates the crowd and writes transforms back. An agent holds an
 * index into the crowd, so whatever replaces the mesh or drops the agent must also reset that
 * index. Links reach the mesh through LinkProcess, which runs whenever a tile is built.
 */
#include "platform/navigation/navigation_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_link.h"
#include "platform/navigation/nav_mesh_obstacle.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/tile_cache_support.h"

namespace platform::navigation {
namespace {

// Bounds the polygons of a route as well as its corners, since both go into fixed buffers on the
// stack.
constexpr int kMaxPath = 256;
// Capacity of the crowd. A slot in heldSlots_ counts against it until Step frees it.
constexpr int kMaxAgents = 128;
// The crowd is set up for this largest radius, and ParamsOf clamps agents to it.
constexpr float kMaxAgentRadius = 2.0f;
// How far a point may be from the mesh to be taken onto it.
constexpr float kQueryExtents[3] = {2.0f, 4.0f, 2.0f};
// Slots 0 to 15 are the areas themselves. Those from 16 up are handed out by CostSlot to links
// that carry their own cost.
constexpr int kFirstLinkSlot = NavMeshAreas::Count;
constexpr int kSlotCount = DT_MAX_AREAS;

// Relies on x, y and z lying next to each other in Vector3. The pointer is good only as long as
// the vector it came from.
const float* F(const Vector3& v) { return &v.x; }
Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

// Smallest power of two that is not below v: 5 gives 8, 8 stays 8, and 0 gives 1.
unsigned int NextPow2(unsigned int v) {
  unsigned int p = 1;
  while (p < v) p <<= 1;
  return p;
}
// Rounds up for values between powers of two. Init passes exact powers, so 8 gives 3 and 1 gives
// 0.
unsigned int Log2(unsigned int v) {
  unsigned int r = 0;
  while ((1u << r) < v) ++r;
  return r;
}

// Detour's random draws come from the engine's random service, so a seed replays them.
float DetourRandom() { return static_cast<float>(Random::Service().NextUInt() >> 8) * (1.0f / 16777216.0f); }

float Distance(const float* a, const float* b) { return std::sqrt(dtVdistSqr(a, b)); }

}  // namespace

// Ground polygons are area slot 0 with the walkable bit; each tile gets the links that start in it.
struct LinkProcess final : dtTileCacheMeshProcess {
  // Points at the world's own list, so links added or removed later are seen at the next tile
  // build. Null means no links.
  const std::vector<NavigationWorld::LinkEntry>* links = nullptr;
  float radius = 0.5f, climb = 0.4f;
  // These arrays are members because Detour reads them through params after process has returned.
  // Locals would be gone by then.
  std::vector<float> verts, rads;
  std::vector<unsigned short> flags;
  std::vector<unsigned char> areas, dirs;
  std::vector<unsigned int> ids;

  // Runs once for each tile layer being built. It refills the arrays from scratch, so a link taken
  // off the list vanishes as soon as its tile is built again.
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      polyAreas[i] = NavMeshAreas::Walkable;
      polyFlags[i] = 1u << NavMeshAreas::Walkable;
    }
    verts.clear();
    rads.clear();
    flags.clear();
    areas.clear();
    dirs.clear();
    ids.clear();
    for (std::size_t i = 0; links && i < links->size(); ++i) {
      const auto& link = (*links)[i];
      Vector3 s = link.start;
      // The upper edge is left out so that a start on a border belongs to one tile only. With
      // tiles 0..10 and 10..20, x = 10 goes to the second.
      if (s.x < params->bmin[0] || s.x >= params->bmax[0] || s.z < params->bmin[2] || s.z >= params->bmax[2]) continue;
      // Heights get a margin of one climb, then are pulled into the bounds. With bounds 0..3 and a
      // climb of 0.75, a start at 3.5 is taken as 3, while one at 3.8 is skipped.
      if (s.y < params->bmin[1] - climb || s.y > params->bmax[1] + climb) continue;
      s.y = std::clamp(s.y, params->bmin[1], params->bmax[1]);
      verts.insert(verts.end(), {s.x, s.y, s.z, link.end.x, link.end.y, link.end.z});
      rads.push_back(radius);
      // The flag comes from the area and decides which masks may use the link. The slot pushed
      // next decides only its cost, so a link with its own cost still obeys its area's mask.
      flags.push_back(static_cast<unsigned short>(1u << link.area));
      areas.push_back(link.slot);
      dirs.push_back(link.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
      ids.push_back(0);  // links are told apart by their ends
    }
    params->offMeshConVerts = verts.data();
    params->offMeshConRad = rads.data();
    params->offMeshConFlags = flags.data();
    params->offMeshConAreas = areas.data();
    params->offMeshConDir = dirs.data();
    params->offMeshConUserID = ids.data();
    params->offMeshConCount = static_cast<int>(rads.size());
  }
};

// Owns the Detour objects built from one surface's data. The tile cache keeps pointers to alloc,
// compressor and process, so a Mesh must stay at one address and is therefore not copyable.
struct NavigationWorld::Mesh {
  NavMeshBuildSettings settings;
  Vector3 origin{};
  float tileWorld = 1;
  int tilesX = 0, tilesZ = 0;
  detail::PlainTileCompressor compressor;
  dtTileCacheAlloc alloc;
  LinkProcess process;
  dtTileCache* cache = nullptr;
  dtNavMesh* nav = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;

  Mesh() = default;
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  // Also cleans up after an Init that stopped halfway, because Detour's free functions accept
  // null. The body runs before the members are destroyed, so the cache can still use its allocator
  // while it is freed.
  ~Mesh() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeTileCache(cache);
    dtFreeNavMesh(nav);
  }

  // Sets up the cache, then the navmesh, then the query and crowd that work on it. On false the
  // object is half built and may only be destroyed. process.links must be set beforehand, because
  // tiles are built in here.
  bool Init(const NavMeshData& data) {
    settings = data.settings;
    origin = data.boundsMin;
    // Side of a tile in world units. The default radius of 0.5 gives cells of about 0.167, so 64
    // of them make about 10.67.
    tileWorld = static_cast<float>(settings.tileSize) * settings.CellSize();
    tilesX = data.tilesX;
    tilesZ = data.tilesZ;
    process.radius = settings.agentRadius;
    process.climb = settings.agentClimb;

    auto layerCount = static_cast<unsigned int>(data.layers.size());
    // Tile and polygon numbers share 22 bits of a polygon reference, and Detour needs the rest for
    // its salt. Five layers round up to 8 tiles, which takes 3 bits. The limit of 14 leaves at
    // least 8 bits, or 256 polygons a tile.
    unsigned int tileBits = Log2(NextPow2(std::max(1u, layerCount)));
    if (tileBits > 14) return false;
    dtTileCacheParams tc{};
    dtVcopy(tc.orig, F(origin));
    tc.cs = settings.CellSize();
    tc.ch = settings.CellHeight();
    tc.width = settings.tileSize;
    tc.height = settings.tileSize;
    tc.walkableHeight = settings.agentHeight;
    tc.walkableRadius = settings.agentRadius;
    tc.walkableClimb = settings.agentClimb;
    tc.maxSimplificationError = 1.3f;
    tc.maxTiles = static_cast<int>(NextPow2(std::max(1u, layerCount)));
    tc.maxObstacles = 1024;
    cache = dtAllocTileCache();
    if (!cache || dtStatusFailed(cache->init(&tc, &alloc, &compressor, &process))) return false;

    dtNavMeshParams np{};
    dtVcopy(np.orig, F(origin));
    np.tileWidth = tileWorld;
    np.tileHeight = tileWorld;
    np.maxTiles = static_cast<int>(1u << tileBits);
    // The polygon share is capped at 16 bits. With 3 tile bits, 19 would be left, but 16 are used,
    // which gives 65536.
    np.maxPolys = static_cast<int>(1u << std::min(22u - tileBits, 16u));
    nav = dtAllocNavMesh();
    if (!nav || dtStatusFailed(nav->init(&np))) return false;

    for (const auto& layer : data.layers) {
      // The cache later releases the bytes with Detour's allocator, so they are copied into memory
      // from dtAlloc. Ownership passes over only when addTile succeeds; on failure the copy is
      // freed here, and the other layers still load.
      auto* bytes = static_cast<unsigned char*>(dtAlloc(static_cast<int>(layer.size()), DT_ALLOC_PERM));
      if (!bytes) return false;
      std::memcpy(bytes, layer.data(), layer.size());
      if (dtStatusFailed(cache->addTile(bytes, static_cast<int>(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
        dtFree(bytes);
    }
    // Cached layers cannot be walked on until they are turned into navmesh tiles. This goes
    // through process, which adds the links.
    for (int tz = 0; tz < tilesZ; ++tz)
      for (int tx = 0; tx < tilesX; ++tx) cache->buildNavMeshTilesAt(tx, tz, nav);

    query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(nav, 4096))) return false;
    crowd = dtAllocCrowd();
    return crowd && crowd->init(kMaxAgents, kMaxAgentRadius, nav);
  }

  // Works off the queued obstacle requests and rebuilds the tiles they touch before it returns, so
  // the next query sees the finished mesh. A failed update ends the loop early.
  void UpdateObstacles() {
    bool upToDate = false;
    // One tile is rebuilt per update; a bound keeps a broken cache from spinning.
    for (int guard = 0; !upToDate && guard < 1 << 16; ++guard)
      if (dtStatusFailed(cache->update(0, nav, &upToDate))) break;
  }
};

NavigationWorld::NavigationWorld(Engine& engine) : engine_(engine) {
  // These are multipliers on distance. At 2, a jump link of length 3 weighs as much as 6 units of
  // plain ground.
  slotCosts_.fill(1.0f);
  slotCosts_[NavMeshAreas::Jump] = 2.0f;
  handler_ = engine_.AddPhaseHandler(Phase::Navigation, [this] { Step(Time::DeltaTime()); });
}

// The handler goes first so that no Step can run on a world being torn down. Agents that outlive
// it lose their pointer and crowd index.
NavigationWorld::~NavigationWorld() {
  engine_.RemovePhaseHandler(handler_);
  for (auto* agent : agents_) {
    agent->crowd_ = -1;
    agent->world_ = nullptr;
  }
  for (auto& entry : links_) entry.link = nullptr;
}

NavigationWorld& NavigationWorld::Get() { return Engine::Current().Subsystem<NavigationWorld>(); }
NavigationWorld* NavigationWorld::Find() {
  auto* engine = Engine::CurrentOrNull();
  return engine ? engine->FindSubsystem<NavigationWorld>() : nullptr;
}

bool NavigationWorld::HasNavMesh() const { return mesh_ != nullptr; }

// ---- surfaces, links and obstacles ----

void NavigationWorld::AddSurface(NavMeshSurface& surface) {
  surfaces_.push_back(&surface);
  Rebuild();
}

void NavigationWorld::RemoveSurface(NavMeshSurface& surface) {
  auto it = std::find(surfaces_.begin(), surfaces_.end(), &surface);
  if (it == surfaces_.end()) return;
  // Only the last surface feeds the mesh, so removing an earlier one changes nothing for the
  // agents. Removing the last brings back the one before it.
  bool current = it + 1 == surfaces_.end();
  surfaces_.erase(it);
  if (current) Rebuild();
}

// The last surface's navmesh replaces the one in use; every agent is put on it again.
void NavigationWorld::Rebuild() {
  // Crowd indices and obstacle references belong to the mesh about to be freed, so they are
  // cleared without calling into it. Destinations are dropped too, and agents need a new request
  // after a rebuild.
  for (auto* agent : agents_) {
    agent->crowd_ = -1;
    agent->onLink_ = false;
    agent->link_ = {};
    agent->pending_ = agent->hasDestination_ = false;
    agent->status_ = NavMeshPathStatus::PathInvalid;
  }
  for (auto* obstacle : obstacles_) obstacle->ref_ = 0;
  heldSlots_.clear();
  mesh_.reset();
  dirtyTiles_.clear();
  obstaclesPending_ = false;
  // Marks crowd indices from earlier meshes as stale, which DropFromCrowd checks before it uses
  // one.
  ++generation_;
  ++passCount_;
  if (!surfaces_.empty() && !surfaces_.back()->Data().Empty()) {
    auto mesh = std::make_unique<Mesh>();
    // Must come before Init, whose tile builds already ask for the links.
    mesh->process.links = &links_;
    if (mesh->Init(surfaces_.back()->Data())) {
      mesh_ = std::move(mesh);
    } else {
      Log::Error("[Navigation] the navmesh of " + surfaces_.back()->GetGameObject().Name() +
                 " could not be set up; agents stay off the mesh");
    }
  }
  if (!mesh_) return;
  // Filter slots keep their masks across a rebuild, since agents refer to them by number. Slots
  // not handed out yet accept all areas.
  for (int i = 0; i < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++i)
    if (auto* filter = mesh_->crowd->getEditableFilter(i)) *filter = MakeFilter(i < static_cast<int>(filterMasks_.size()) ? filterMasks_[static_cast<std::size_t>(i)] : NavMeshAreas::AllAreas);
  // Obstacles are carved and flushed before agents are placed. The other way round, an agent could
  // be put on ground that is cut away a moment later.
  for (auto* obstacle : obstacles_) CarveNow(*obstacle);
  Flush();
  for (auto* agent : agents_) PlaceAgent(*agent, agent->GetTransform().Position());
}

void NavigationWorld::DirtyTileAt(Vector3 p) {
  if (!mesh_) return;
  // Rounding down matters left of the origin. With tiles of 10, x = -0.5 gives -1 and is refused,
  // whereas a plain cast would give 0 and mark the wrong tile. Likewise x = 25 gives tile 2.
  int tx = static_cast<int>(std::floor((p.x - mesh_->origin.x) / mesh_->tileWorld));
  int tz = static_cast<int>(std::floor((p.z - mesh_->origin.z) / mesh_->tileWorld));
  if (tx >= 0 && tz >= 0 && tx < mesh_->tilesX && tz < mesh_->tilesZ) dirtyTiles_.insert({tx, tz});
}

// Links with an equal cost share a slot. A slot keeps its number and cost once given, because
// tiles already built store the number.
unsigned char NavigationWorld::CostSlot(const NavMeshLink& link) {
  for (auto& [cost, slot] : linkCostSlots_)
    if (cost == link.CostModifier()) return slot;
  if (kFirstLinkSlot + linkCostSlots_.size() >= kSlotCount) {
    Log::Warning("[Navigation] too many distinct link costs; the area's cost is used");
    return static_cast<unsigned char>(std::clamp(link.Area(), 0, NavMeshAreas::Count - 1));
  }
  auto slot = static_cast<unsigned char>(kFirstLinkSlot + linkCostSlots_.size());
  linkCostSlots_.push_back({link.CostModifier(), slot});
  slotCosts_[slot] = link.CostModifier();
  // A new slot's cost has to reach the crowd's filters as well. The other queries build a fresh
  // filter each time and pick it up by themselves.
  if (mesh_)
    for (int i = 0; i < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++i) ApplyCosts(*mesh_->crowd->getEditableFilter(i));
  return slot;
}

void NavigationWorld::AddLink(NavMeshLink& link) {
  int area = std::clamp(link.Area(), 0, NavMeshAreas::Count - 1);
  // A negative modifier means the link follows its area's cost, including later SetAreaCost calls.
  // Otherwise it gets a slot that SetAreaCost does not reach.
  unsigned char slot = link.CostModifier() < 0 ? static_cast<unsigned char>(area) : CostSlot(link);
  links_.push_back({&link, link.WorldStart(), link.WorldEnd(), slot, area, link.Bidirectional()});
  // Marking the start's tile is enough, since LinkProcess stores a link with the tile its start
  // lies in. The rebuild waits for the next Flush.
  DirtyTileAt(links_.back().start);
}

void NavigationWorld::RemoveLink(NavMeshLink& link) {
  auto it = std::find_if(links_.begin(), links_.end(), [&](const LinkEntry& e) { return e.link == &link; });
  if (it == links_.end()) return;
  // Must run before the erase, which would leave the iterator invalid.
  DirtyTileAt(it->start);
  links_.erase(it);
}

// Does nothing if the obstacle already has a reference, so it cannot be carved twice. The shape is
// measured once, from the transform as it stands now.
void NavigationWorld::CarveNow(NavMeshObstacle& o) {
  if (!mesh_ || !o.carving || o.ref_) return;
  Transform& t = o.GetTransform();
  Vector3 scale = t.LossyScale();
  Vector3 c = t.TransformPoint(o.center);
  dtObstacleRef ref = 0;
  auto add = [&] {
    if (o.shape == NavMeshObstacleShape::Box) {
      Vector3 half{std::abs(o.size.x * scale.x) * 0.5f, std::abs(o.size.y * scale.y) * 0.5f,
                   std::abs(o.size.z * scale.z) * 0.5f};
      return mesh_->cache->addBoxObstacle(F(c), F(half), t.EulerAngles().y * Mathf::Deg2Rad, &ref);
    }
    // A cylinder stays round, so the larger horizontal scale counts. Radius 1 with scales 2 and 3
    // carves a radius of 3.
    float r = o.radius * std::max(std::abs(scale.x), std::abs(scale.z));
    float h = o.height * std::abs(scale.y);
    // Detour places a cylinder by the centre of its base but a box by its middle, so only the
    // cylinder is moved down by half its height.
    Vector3 bottom = c - Vector3{0, h * 0.5f, 0};
    return mesh_->cache->addObstacle(F(bottom), r, h, &ref);
  };
  dtStatus status = add();
  // Detour's queue of obstacle requests has a fixed length. When it is full, the waiting ones are
  // worked off and the request is made once more.
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
    mesh_->UpdateObstacles();
    status = add();
  }
  if (dtStatusFailed(status)) {
    Log::Warning("[Navigation] obstacle " + o.GetGameObject().Name() + " could not carve the navmesh");
    return;
  }
  o.ref_ = ref;
  obstaclesPending_ = true;
}

void NavigationWorld::AddObstacle(NavMeshObstacle& obstacle) {
  obstacles_.push_back(&obstacle);
  obstacle.world_ = this;
  CarveNow(obstacle);
}

void NavigationWorld::RemoveObstacle(NavMeshObstacle& obstacle) {
  auto it = std::find(obstacles_.begin(), obstacles_.end(), &obstacle);
  if (it == obstacles_.end()) return;
  obstacles_.erase(it);
  obstacle.world_ = nullptr;
  // The reference is 0 when the obstacle was not carved, and then the cache has nothing to undo.
  if (mesh_ && obstacle.ref_) {
    dtStatus status = mesh_->cache->removeObstacle(obstacle.ref_);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
      mesh_->UpdateObstacles();
      mesh_->cache->removeObstacle(obstacle.ref_);
    }
    obstaclesPending_ = true;
  }
  obstacle.ref_ = 0;
}

// Cheap when nothing has changed, so each query can call it first. Many changes between two
// queries share one rebuild, and a tile marked twice is built once.
void NavigationWorld::Flush() {
  if (!mesh_) {
    dirtyTiles_.clear();
    obstaclesPending_ = false;
    return;
  }
  if (!dirtyTiles_.empty()) {
    for (auto [tx, tz] : dirtyTiles_) mesh_->cache->buildNavMeshTilesAt(tx, tz, mesh_->nav);
    dirtyTiles_.clear();
    ++passCount_;
  }
  if (obstaclesPending_) {
    mesh_->UpdateObstacles();
    obstaclesPending_ = false;
    ++passCount_;
  }
}

// ---- filters and costs ----

void NavigationWorld::ApplyCosts(dtQueryFilter& filter) const {
  for (int slot = 0; slot < kSlotCount; ++slot) filter.setAreaCost(slot, slotCosts_[static_cast<std::size_t>(slot)]);
}

// The low 16 bits of the mask become the include flags: -1 allows all areas, and 5 allows walkable
// ground and jump links. Exclusion wins in Detour, so not-walkable polygons stay closed even to
// -1.
dtQueryFilter NavigationWorld::MakeFilter(int areaMask) const {
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned int>(areaMask) & 0xFFFFu));
  filter.setExcludeFlags(1u << NavMeshAreas::NotWalkable);
  ApplyCosts(filter);
  return filter;
}

// Crowd agents name a filter by number, so equal masks share one. Slot 0 is kept for all areas,
// even if the first agent asks for less, and it is also the answer once the slots run out.
int NavigationWorld::FilterSlot(int areaMask) {
  for (std::size_t i = 0; i < filterMasks_.size(); ++i)
    if (filterMasks_[i] == areaMask) return static_cast<int>(i);
  if (filterMasks_.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) return 0;
  if (filterMasks_.empty() && areaMask != NavMeshAreas::AllAreas) filterMasks_.push_back(NavMeshAreas::AllAreas);
  filterMasks_.push_back(areaMask);
  int slot = static_cast<int>(filterMasks_.size()) - 1;
  if (mesh_) *mesh_->crowd->getEditableFilter(slot) = MakeFilter(areaMask);
  return slot;
}

void NavigationWorld::SetAreaCost(int area, float cost) {
  if (area < 0 || area >= NavMeshAreas::Count) return;
  // Detour's search estimates the remaining cost from straight distance. Costs below 1 would make
  // that estimate too high and could hide the cheaper route.
  slotCosts_[static_cast<std::size_t>(area)] = std::max(cost, 1.0f);
  if (mesh_)
    for (int i = 0; i < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++i) ApplyCosts(*mesh_->crowd->getEditableFilter(i));
}

float NavigationWorld::GetAreaCost(int area) const {
  return area >= 0 && area < NavMeshAreas::Count ? slotCosts_[static_cast<std::size_t>(area)] : 0.0f;
}

// ---- queries ----

bool NavigationWorld::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
  Flush();
  hit = {};
  // A miss leaves infinity in the position and the distance, so it cannot be mistaken for a point
  // on the mesh.
  hit.position = Vector3{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::infinity()};
  hit.distance = std::numeric_limits<float>::infinity();
  // Written as a negation so that NaN is turned away together with zero and negative distances.
  if (!mesh_ || !(maxDistance > 0)) return false;
  dtQueryFilter filter = MakeFilter(areaMask);
  float ext[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float point[3];
  mesh_->query->findNearestPoly(F(source), ext, &filter, &ref, point);
  if (!ref) return false;
  float d = Distance(point, F(source));
  // Detour searches a box, whose corners reach further than maxDistance. With 1, a point offset by
  // 0.8 in x and z is inside the box but 1.13 away, so it is refused.
  if (d > maxDistance) return false;
  unsigned short flags = 0;
  mesh_->nav->getPolyFlags(ref, &flags);
  hit = {true, V(point), d, flags};
  return true;
}

bool NavigationWorld::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
  Flush();
  path.ClearCorners();
  if (!mesh_) return false;
  dtQueryFilter filter = MakeFilter(areaMask);
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  mesh_->query->findNearestPoly(F(source), kQueryExtents, &filter, &startRef, start);
  mesh_->query->findNearestPoly(F(target), kQueryExtents, &filter, &endRef, end);
  if (!startRef || !endRef) return false;
  dtPolyRef polys[kMaxPath];
  int count = 0;
  mesh_->query->findPath(startRef, endRef, start, end, &filter, polys, &count, kMaxPath);
  if (count == 0) return false;
  // If the target cannot be reached, Detour returns the route to the nearest polygon it found. A
  // route cut off at kMaxPath also ends elsewhere and counts as partial. The end is then moved
  // onto the last polygon so that the corners stay on the route.
  bool partial = polys[count - 1] != endRef;
  if (partial) mesh_->query->closestPointOnPoly(polys[count - 1], end, end, nullptr);
  float straight[kMaxPath * 3];
  int corners = 0;
  mesh_->query->findStraightPath(start, end, polys, count, straight, nullptr, nullptr, &corners, kMaxPath);
  for (int i = 0; i < corners; ++i) path.corners.push_back(V(&straight[i * 3]));
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

// Walks outward from the polygon under the centre, so only connected ground is considered. The
// circle limits which polygons are visited, and the point itself may lie somewhat outside it. On
// failure the result is the centre.
bool NavigationWorld::RandomReachablePoint(Vector3 center, float radius, int areaMask, Vector3& result) {
  Flush();
  result = center;
  if (!mesh_ || !(radius > 0)) return false;
  dtQueryFilter filter = MakeFilter(areaMask);
  dtPolyRef startRef = 0, ref = 0;
  float start[3], point[3];
  mesh_->query->findNearestPoly(F(center), kQueryExtents, &filter, &startRef, start);
  if (!startRef) return false;
  if (dtStatusFailed(mesh_->query->findRandomPointAroundCircle(startRef, start, radius, &filter, DetourRandom, &ref,
                                                                point)) ||
      !ref)
    return false;
  result = V(point);
  return true;
}

std::vector<Vector3> NavigationWorld::DebugTriangles() {
  Flush();
  std::vector<Vector3> out;
  if (!mesh_) return out;
  const dtNavMesh& nav = *mesh_->nav;
  for (int i = 0; i < nav.getMaxTiles(); ++i) {
    const dtMeshTile* tile = nav.getTile(i);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
        // A link shows as a thin upright triangle from its start to its end.
        Vector3 a = V(&tile->verts[poly.verts[0] * 3]), b = V(&tile->verts[poly.verts[1] * 3]);
        out.insert(out.end(), {a, b, a + Vector3{0, 0.3f, 0}});
        continue;
      }
      // Polygons are convex, so a fan from the first corner covers them: five corners give three
      // triangles.
      for (int k = 2; k < poly.vertCount; ++k)
        out.insert(out.end(), {V(&tile->verts[poly.verts[0] * 3]), V(&tile->verts[poly.verts[k - 1] * 3]),
                               V(&tile->verts[poly.verts[k] * 3])});
    }
  }
  return out;
}

// ---- agents ----

namespace {
// Both ranges grow with the radius: 0.5 gives 6 for neighbours and 15 for path shortening.
// Negative speeds and accelerations become 0.
dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent, float maxSpeed, int filterSlot) {
  dtCrowdAgentParams p{};
  p.radius = std::clamp(agent.radius, 0.05f, kMaxAgentRadius);
  p.height = std::max(agent.height, 0.1f);
  p.maxAcceleration = std::max(agent.acceleration, 0.0f);
  p.maxSpeed = std::max(maxSpeed, 0.0f);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION |
                  DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = 3;
  p.separationWeight = 2.0f;
  p.queryFilterType = static_cast<unsigned char>(filterSlot);
  return p;
}
}  // namespace

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
  agents_.push_back(&agent);
  agent.world_ = this;
  Flush();
  PlaceAgent(agent, agent.GetTransform().Position());
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
  DropFromCrowd(agent);
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
  agent.world_ = nullptr;
  agent.onLink_ = false;
  agent.link_ = {};
  agent.pending_ = agent.hasDestination_ = false;
  agent.status_ = NavMeshPathStatus::PathInvalid;
  agent.hasWritten_ = false;
}

void NavigationWorld::DropFromCrowd(NavMeshAgent& agent) {
  // An index counts only in the crowd that issued it, hence the generation check. The last
  // position is saved so that AgentPosition can still answer.
  if (agent.crowd_ >= 0 && mesh_ && agent.generation_ == generation_) {
    agent.position_ = V(mesh_->crowd->getAgent(agent.crowd_)->npos);
    mesh_->crowd->removeAgent(agent.crowd_);
  }
  agent.crowd_ = -1;
}

// Forgets the old index without freeing its slot, so an agent still in the crowd must go through
// DropFromCrowd first. If no mesh is near or the crowd is full, crowd_ stays -1 and the transform
// is left alone.
void NavigationWorld::PlaceAgent(NavMeshAgent& agent, Vector3 position) {
  agent.crowd_ = -1;
  // The transform sits baseOffset above the mesh. With an offset of 1, height 3 is looked up at 2,
  // and the offset is added back when the transform is written.
  agent.position_ = position - Vector3{0, agent.baseOffset, 0};
  if (!mesh_) return;
  int slot = FilterSlot(agent.areaMask);
  dtPolyRef ref = 0;
  float nearest[3];
  mesh_->query->findNearestPoly(F(agent.position_), kQueryExtents, mesh_->crowd->getFilter(slot), &ref, nearest);
  if (!ref) return;
  dtCrowdAgentParams params = ParamsOf(agent, agent.speed, slot);
  int index = mesh_->crowd->addAgent(nearest, &params);
  if (index < 0) {
    Log::Warning("[Navigation] too many agents; " + agent.GetGameObject().Name() + " stays off the mesh");
    return;
  }
  agent.crowd_ = index;
  agent.generation_ = generation_;
  agent.position_ = V(nearest);
  if (agent.updatePosition) {
    agent.written_ = agent.position_ + Vector3{0, agent.baseOffset, 0};
    agent.GetTransform().SetPosition(agent.written_);
    // Step compares the transform with written_ to notice a move from outside, so each write has
    // to be remembered.
    agent.hasWritten_ = true;
  }
}

// Only checks that the target is near the mesh and leaves the search to the next Step. A refused
// target leaves the earlier destination in force.
bool NavigationWorld::RequestDestination(NavMeshAgent& agent, Vector3 target) {
  if (!agent.IsOnNavMesh() || !mesh_) return false;
  Flush();
  dtPolyRef ref = 0;
  float nearest[3];
  dtQueryFilter filter = MakeFilter(agent.areaMask);
  mesh_->query->findNearestPoly(F(target), kQueryExtents, &filter, &ref, nearest);
  if (!ref) return false;
  agent.destination_ = target;
  agent.hasDestination_ = true;
  agent.pending_ = true;
  return true;
}

// Finds the whole route in one go and hands it to the crowd. The target is looked up again here
// because tiles may have been rebuilt since the request.
void NavigationWorld::ComputePath(NavMeshAgent& agent) {
  agent.pending_ = false;
  ++passCount_;
  if (agent.crowd_ < 0 || !mesh_) return;
  dtCrowdAgent* ag = mesh_->crowd->getEditableAgent(agent.crowd_);
  const dtQueryFilter* filter = mesh_->crowd->getFilter(ag->params.queryFilterType);
  dtPolyRef endRef = 0;
  float end[3];
  mesh_->query->findNearestPoly(F(agent.destination_), kQueryExtents, filter, &endRef, end);
  dtPolyRef polys[kMaxPath];
  int count = 0;
  if (endRef)
    mesh_->query->findPath(ag->corridor.getFirstPoly(), endRef, ag->npos, end, filter, polys, &count, kMaxPath);
  if (count == 0) {
    agent.status_ = NavMeshPathStatus::PathInvalid;
    mesh_->crowd->resetMoveTarget(agent.crowd_);
    return;
  }
  bool partial = polys[count - 1] != endRef;
  if (partial) mesh_->query->closestPointOnPoly(polys[count - 1], end, end, nullptr);
  // Comes before the fields below, because the request marks the target as still being searched
  // for. They then overwrite that with a finished route.
  mesh_->crowd->requestMoveTarget(agent.crowd_, polys[count - 1], end);
  // The crowd would search again over several passes; it gets the whole path now instead.
  ag->corridor.setCorridor(end, polys, count);
  // Drops the cached walls around the agent, so they are collected again for the new corridor.
  ag->boundary.reset();
  ag->partial = partial;
  ag->targetState = DT_CROWDAGENT_TARGET_VALID;
  ag->targetReplan = false;
  ag->targetReplanTime = 0;
  agent.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

void NavigationWorld::ResetAgentPath(NavMeshAgent& agent) {
  agent.hasDestination_ = agent.pending_ = false;
  agent.status_ = NavMeshPathStatus::PathInvalid;
  ++passCount_;
  if (agent.crowd_ >= 0 && mesh_) mesh_->crowd->resetMoveTarget(agent.crowd_);
}

bool NavigationWorld::WarpAgent(NavMeshAgent& agent, Vector3 position) {
  // The old slot is given back before a new one is taken, and the mesh is flushed in between so
  // that the landing point is looked up on current tiles.
  DropFromCrowd(agent);
  agent.onLink_ = false;
  agent.link_ = {};
  agent.hasDestination_ = agent.pending_ = false;
  agent.status_ = NavMeshPathStatus::PathInvalid;
  ++passCount_;
  Flush();
  PlaceAgent(agent, position);
  return agent.crowd_ >= 0;
}

// Takes an agent out of the crowd at a link it must cross by its own means. The crowd does not say
// which link it is, so the ends are compared.
void NavigationWorld::CatchLink(NavMeshAgent& agent) {
  const dtCrowdAgent* ag = mesh_->crowd->getAgent(agent.crowd_);
  // The crowd has moved the corridor past the link: its position is the link's far end.
  const float* far = ag->corridor.getPos();
  const LinkEntry* best = nullptr;
  bool reversed = false;
  float bestScore = std::numeric_limits<float>::infinity();
  for (const auto& e : links_) {
    for (int dir = 0; dir < (e.bidirectional ? 2 : 1); ++dir) {
      Vector3 s = dir ? e.end : e.start, t = dir ? e.start : e.end;
      // Distance to the entry plus distance from the exit. On a two-way link from x = 0 to 10, an
      // agent at 0.5 bound for 10 scores 0.5 forwards and 19.5 in reverse, so forwards wins.
      float score = Distance(F(s), ag->npos) + Distance(F(t), far);
      if (score < bestScore) {
        bestScore = score;
        best = &e;
        reversed = dir == 1;
      }
    }
  }
  agent.link_.valid = true;
  agent.link_.activated = true;
  agent.link_.startPos = best ? (reversed ? best->end : best->start) : V(ag->npos);
  agent.link_.endPos = V(far);
  agent.link_.area = best ? best->area : NavMeshAreas::Jump;
  agent.onLink_ = true;
  agent.position_ = V(ag->npos);
  mesh_->crowd->resetMoveTarget(agent.crowd_);
  // The crowd still counts this slot as crossing. Step holds it until that ends, so no other agent
  // is given a slot in mid-crossing.
  heldSlots_.push_back(agent.crowd_);
  agent.crowd_ = -1;
}

void NavigationWorld::CompleteLink(NavMeshAgent& agent) {
  if (!agent.onLink_) return;
  // Copied first, because link_ is cleared before the end is used.
  Vector3 end = agent.link_.endPos;
  agent.onLink_ = false;
  agent.link_ = {};
  Flush();
  PlaceAgent(agent, end + Vector3{0, agent.baseOffset, 0});
  // The destination was kept during the crossing, so the agent goes on to it without a new
  // request.
  if (agent.hasDestination_) ComputePath(agent);
}

void NavigationWorld::ApplySpeed(NavMeshAgent& agent) {
  dtCrowdAgent* ag = mesh_->crowd->getEditableAgent(agent.crowd_);
  float speed = agent.stopped_ ? 0.0f : std::max(agent.speed, 0.0f);
  // Braking applies only when the known corners include the end of the route. The crowd looks a
  // few corners ahead, so a distant target does not slow the agent.
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->ncorners > 0 &&
      (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
    float remaining = Distance(ag->npos, &ag->cornerVerts[0]);
    for (int i = 1; i < ag->ncorners; ++i) remaining += Distance(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
    float stop = std::max(agent.stoppingDistance, 0.01f);
    if (remaining <= stop)
      speed = 0;
    else if (agent.autoBraking)
      speed = std::min(speed, std::sqrt(2.0f * std::max(agent.acceleration, 0.1f) * (remaining - stop)));
  }
  dtCrowdAgentParams params = ParamsOf(agent, speed, FilterSlot(agent.areaMask));
  mesh_->crowd->updateAgentParameters(agent.crowd_, &params);
}

void NavigationWorld::AfterStep(NavMeshAgent& agent, float dt) {
  const dtCrowdAgent* ag = mesh_->crowd->getAgent(agent.crowd_);
  // Without automatic crossing the agent leaves the crowd here. Its transform is not written, so
  // whoever carries out the crossing can move it.
  if (ag->state == DT_CROWDAGENT_STATE_OFFMESH && !agent.autoTraverseOffMeshLink) {
    CatchLink(agent);
    return;
  }
  Transform& t = agent.GetTransform();
  if (agent.updatePosition) {
    agent.written_ = V(ag->npos) + Vector3{0, agent.baseOffset, 0};
    t.SetPosition(agent.written_);
    agent.hasWritten_ = true;
  }
  if (agent.updateRotation) {
    Vector3 flat{ag->vel[0], 0, ag->vel[2]};
    // Below a speed of 0.1 the direction is mostly noise, so the agent keeps its facing. The turn
    // is capped by time: 120 degrees a second over 0.02 seconds allows 2.4 degrees.
    if (flat.SqrMagnitude() > 0.01f)
      t.SetRotation(Quaternion::RotateTowards(t.Rotation(), Quaternion::LookRotation(flat), agent.angularSpeed * dt));
  }
}

// Paths and speeds must be set before the crowd update, which moves agents by them. Results are
// read only afterwards.
void NavigationWorld::Step(float dt) {
  ++passCount_;
  Flush();
  if (!mesh_) return;
  for (auto* agent : agents_) {
    if (agent->crowd_ < 0) continue;
    // A transform moved by someone else (a teleport) takes the agent with it.
    if (agent->updatePosition && agent->hasWritten_) {
      Vector3 now = agent->GetTransform().Position();
      // Compares squared lengths, so the tolerance is 0.001 units. Rounding in the transform does
      // not count as a teleport.
      if ((now - agent->written_).SqrMagnitude() > 1e-6f) {
        DropFromCrowd(*agent);
        PlaceAgent(*agent, now);
        if (agent->crowd_ < 0) continue;
        // The old corridor started elsewhere, so the route is searched again from the new place.
        if (agent->hasDestination_) agent->pending_ = true;
      }
    }
    if (agent->pending_) ComputePath(*agent);
    ApplySpeed(*agent);
  }
  // With no time passed, the crowd stands still, but new paths and speeds are already in place.
  if (dt > 0) mesh_->crowd->update(dt, nullptr);
  std::erase_if(heldSlots_, [this](int slot) {
    if (mesh_->crowd->getAgent(slot)->state == DT_CROWDAGENT_STATE_OFFMESH) return false;
    mesh_->crowd->removeAgent(slot);
    return true;
  });
  // Goes through a copy, so the loop stays valid if agents_ changes while transforms are written.
  for (auto* agent : std::vector<NavMeshAgent*>(agents_))
    if (agent->crowd_ >= 0) AfterStep(*agent, dt);
}

// Gives the route from the agent's present position, so corners already passed are gone. On a link
// it is just the two ends. While a request is pending, the path stays empty and invalid.
void NavigationWorld::FillPath(const NavMeshAgent& agent, NavMeshPath& path) const {
  path.ClearCorners();
  if (agent.onLink_) {
    path.corners = {agent.link_.startPos, agent.link_.endPos};
    path.status = agent.status_;
    return;
  }
  if (agent.crowd_ < 0 || !mesh_ || agent.pending_ || !agent.hasDestination_) return;
  const dtCrowdAgent* ag = mesh_->crowd->getAgent(agent.crowd_);
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return;
  float straight[kMaxPath * 3];
  int count = 0;
  mesh_->query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                 ag->corridor.getPathCount(), straight, nullptr, nullptr, &count, kMaxPath);
  for (int i = 0; i < count; ++i) path.corners.push_back(V(&straight[i * 3]));
  path.status = ag->partial ? NavMeshPathStatus::PathPartial : agent.status_;
}

Vector3 NavigationWorld::AgentVelocity(const NavMeshAgent& agent, bool desired) const {
  if (agent.crowd_ < 0 || !mesh_) return {};
  const dtCrowdAgent* ag = mesh_->crowd->getAgent(agent.crowd_);
  return V(desired ? ag->dvel : ag->vel);
}

void NavigationWorld::SetAgentVelocity(NavMeshAgent& agent, Vector3 velocity) {
  if (agent.crowd_ < 0 || !mesh_) return;
  // Overwrites the velocity from which the next crowd update accelerates. The desired one is left
  // as it is.
  dtVcopy(mesh_->crowd->getEditableAgent(agent.crowd_)->vel, F(velocity));
}

// Gives the point on the mesh, without baseOffset. Outside the crowd it is the last stored
// position, for instance where the agent stood when it reached a link.
Vector3 NavigationWorld::AgentPosition(const NavMeshAgent& agent) const {
  if (agent.crowd_ >= 0 && mesh_) return V(mesh_->crowd->getAgent(agent.crowd_)->npos);
  return agent.position_;
}

}  // namespace platform::navigation
