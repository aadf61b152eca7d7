#include "platform/navigation/nav_mesh_data.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <DetourAlloc.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include "platform/navigation/tile_cache_support.h"

namespace platform::navigation {
namespace {

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};
template <typename T>
using RcPtr = std::unique_ptr<T, HeightfieldDeleter>;

// All sources in one list, with each triangle's walkable mark and bounds.
struct Geometry {
  std::vector<float> vertices;
  std::vector<int> triangles;
  std::vector<unsigned char> areas;
  std::vector<float> triBounds;  // minx, minz, maxx, maxz per triangle
  Vector3 min{}, max{};
};

Geometry Gather(const std::vector<NavMeshBuildSource>& sources, float slope) {
  Geometry g;
  bool first = true;
  for (const auto& source : sources) {
    int base = static_cast<int>(g.vertices.size() / 3);
    for (const auto& v : source.vertices) {
      g.vertices.insert(g.vertices.end(), {v.x, v.y, v.z});
      if (first) g.min = g.max = v;
      g.min = Vector3::Min(g.min, v);
      g.max = Vector3::Max(g.max, v);
      first = false;
    }
    // Faces count from either side: a triangle facing down is turned up, so the winding of
    // authored meshes does not matter (the top of each solid span decides what is walkable).
    for (std::size_t i = 0; i + 2 < source.triangles.size(); i += 3) {
      int a = source.triangles[i], b = source.triangles[i + 1], c = source.triangles[i + 2];
      int n = static_cast<int>(source.vertices.size());
      if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
      const Vector3 &pa = source.vertices[static_cast<std::size_t>(a)], &pb = source.vertices[static_cast<std::size_t>(b)],
                    &pc = source.vertices[static_cast<std::size_t>(c)];
      Vector3 e0 = pb - pa, e1 = pc - pa;
      if (e0.z * e1.x - e0.x * e1.z < 0) std::swap(b, c);  // y of Recast's (right-handed) normal
      g.triangles.insert(g.triangles.end(), {base + a, base + b, base + c});
    }
  }
  int triCount = static_cast<int>(g.triangles.size() / 3);
  g.areas.assign(static_cast<std::size_t>(triCount), 0);
  rcContext context(false);
  rcMarkWalkableTriangles(&context, slope, g.vertices.data(), static_cast<int>(g.vertices.size() / 3), g.triangles.data(),
                          triCount, g.areas.data());
  g.triBounds.resize(static_cast<std::size_t>(triCount) * 4);
  for (int t = 0; t < triCount; ++t) {
    float* b = &g.triBounds[static_cast<std::size_t>(t) * 4];
    b[0] = b[1] = 1e30f;
    b[2] = b[3] = -1e30f;
    for (int k = 0; k < 3; ++k) {
      const float* v = &g.vertices[static_cast<std::size_t>(g.triangles[static_cast<std::size_t>(t * 3 + k)]) * 3];
      b[0] = std::min(b[0], v[0]);
      b[1] = std::min(b[1], v[2]);
      b[2] = std::max(b[2], v[0]);
      b[3] = std::max(b[3], v[2]);
    }
  }
  return g;
}

rcConfig TileConfig(const NavMeshBuildSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.CellSize();
  cfg.ch = s.CellHeight();
  cfg.walkableSlopeAngle = s.agentSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileSize;
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  return cfg;
}

// The layers of one tile: the triangles overlapping it rasterised, filtered for the agent and
// cut into non-overlapping height layers.
void BuildTile(const Geometry& g, const NavMeshData& data, rcConfig cfg, int tx, int tz,
               std::vector<std::vector<std::uint8_t>>& out) {
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] = data.boundsMin.x + static_cast<float>(tx) * tileWorld - border;
  cfg.bmin[1] = data.boundsMin.y;
  cfg.bmin[2] = data.boundsMin.z + static_cast<float>(tz) * tileWorld - border;
  cfg.bmax[0] = data.boundsMin.x + static_cast<float>(tx + 1) * tileWorld + border;
  cfg.bmax[1] = data.boundsMax.y;
  cfg.bmax[2] = data.boundsMin.z + static_cast<float>(tz + 1) * tileWorld + border;

  std::vector<int> tris;
  std::vector<unsigned char> areas;
  int triCount = static_cast<int>(g.areas.size());
  for (int t = 0; t < triCount; ++t) {
    const float* b = &g.triBounds[static_cast<std::size_t>(t) * 4];
    if (b[2] < cfg.bmin[0] || b[0] > cfg.bmax[0] || b[3] < cfg.bmin[2] || b[1] > cfg.bmax[2]) continue;
    for (int k = 0; k < 3; ++k) tris.push_back(g.triangles[static_cast<std::size_t>(t * 3 + k)]);
    areas.push_back(g.areas[static_cast<std::size_t>(t)]);
  }
  if (areas.empty()) return;

  rcContext context(false);
  RcPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return;
  if (!rcRasterizeTriangles(&context, g.vertices.data(), static_cast<int>(g.vertices.size() / 3), tris.data(),
                            areas.data(), static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
    return;
  rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) return;
  solid.reset();
  if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact)) return;

  RcPtr<rcHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet());
  if (!layers || !rcBuildHeightfieldLayers(&context, *compact, cfg.borderSize, cfg.walkableHeight, *layers)) return;

  detail::PlainTileCompressor compressor;
  for (int i = 0; i < layers->nlayers && i < 255; ++i) {
    const rcHeightfieldLayer& layer = layers->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = tz;
    header.tlayer = i;
    std::memcpy(header.bmin, layer.bmin, sizeof header.bmin);
    std::memcpy(header.bmax, layer.bmax, sizeof header.bmax);
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* bytes = nullptr;
    int size = 0;
    if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &bytes, &size)))
      continue;
    out.emplace_back(bytes, bytes + size);
    dtFree(bytes);
  }
}

void PutU32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}
void PutF(std::string& s, float f) {
  std::uint32_t v;
  std::memcpy(&v, &f, 4);
  PutU32(s, v);
}

struct Reader {
  const std::string& s;
  std::size_t at = 0;
  bool ok = true;
  std::uint32_t U32() {
    if (at + 4 > s.size()) {
      ok = false;
      return 0;
    }
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at++])) << (8 * i);
    return v;
  }
  float F() {
    std::uint32_t v = U32();
    float f;
    std::memcpy(&f, &v, 4);
    return f;
  }
};

constexpr std::uint32_t kDataMagic = 0x4E41564Du;  // "NAVM"
constexpr std::uint32_t kDataVersion = 1;

}  // namespace

NavMeshData BuildNavMeshData(const std::vector<NavMeshBuildSource>& sources, const NavMeshBuildSettings& requested) {
  NavMeshData data;
  data.settings = requested;
  data.settings.tileSize = std::clamp(requested.tileSize, 16, 250);
  Geometry g = Gather(sources, data.settings.agentSlope);
  if (g.areas.empty()) return data;
  rcConfig cfg = TileConfig(data.settings);
  // Room above the highest surface for an agent to stand.
  data.boundsMin = g.min;
  data.boundsMax = g.max + Vector3{0, data.settings.agentHeight, 0};
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  data.tilesX = std::max(1, static_cast<int>(std::ceil((data.boundsMax.x - data.boundsMin.x) / tileWorld)));
  data.tilesZ = std::max(1, static_cast<int>(std::ceil((data.boundsMax.z - data.boundsMin.z) / tileWorld)));
  for (int tz = 0; tz < data.tilesZ; ++tz)
    for (int tx = 0; tx < data.tilesX; ++tx) BuildTile(g, data, cfg, tx, tz, data.layers);
  if (data.layers.empty()) data.tilesX = data.tilesZ = 0;
  return data;
}

std::string NavMeshData::Serialize() const {
  std::string s;
  PutU32(s, kDataMagic);
  PutU32(s, kDataVersion);
  PutF(s, settings.agentRadius);
  PutF(s, settings.agentHeight);
  PutF(s, settings.agentClimb);
  PutF(s, settings.agentSlope);
  PutF(s, settings.voxelSize);
  PutU32(s, static_cast<std::uint32_t>(settings.tileSize));
  for (float f : {boundsMin.x, boundsMin.y, boundsMin.z, boundsMax.x, boundsMax.y, boundsMax.z}) PutF(s, f);
  PutU32(s, static_cast<std::uint32_t>(tilesX));
  PutU32(s, static_cast<std::uint32_t>(tilesZ));
  PutU32(s, static_cast<std::uint32_t>(layers.size()));
  for (const auto& layer : layers) {
    PutU32(s, static_cast<std::uint32_t>(layer.size()));
    s.append(reinterpret_cast<const char*>(layer.data()), layer.size());
  }
  return s;
}

bool NavMeshData::Deserialize(const std::string& bytes, NavMeshData& out) {
  out = NavMeshData{};
  Reader r{bytes};
  if (r.U32() != kDataMagic || r.U32() != kDataVersion) return false;
  NavMeshData d;
  d.settings.agentRadius = r.F();
  d.settings.agentHeight = r.F();
  d.settings.agentClimb = r.F();
  d.settings.agentSlope = r.F();
  d.settings.voxelSize = r.F();
  d.settings.tileSize = static_cast<int>(r.U32());
  d.boundsMin = {r.F(), r.F(), r.F()};
  d.boundsMax = {r.F(), r.F(), r.F()};
  d.tilesX = static_cast<int>(r.U32());
  d.tilesZ = static_cast<int>(r.U32());
  std::uint32_t count = r.U32();
  if (!r.ok || d.settings.tileSize < 16 || d.settings.tileSize > 250 || !(d.settings.agentRadius > 0) ||
      d.tilesX < 0 || d.tilesZ < 0 || d.tilesX > 4096 || d.tilesZ > 4096 || count > bytes.size())
    return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t size = r.U32();
    if (!r.ok || size < sizeof(dtTileCacheLayerHeader) || size > bytes.size() - r.at) return false;
    const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes.data() + r.at);
    dtTileCacheLayerHeader header;
    std::memcpy(&header, begin, sizeof header);
    if (header.magic != DT_TILECACHE_MAGIC || header.version != DT_TILECACHE_VERSION || header.tx < 0 ||
        header.ty < 0 || header.tx >= d.tilesX || header.ty >= d.tilesZ)
      return false;
    d.layers.emplace_back(begin, begin + size);
    r.at += size;
  }
  if (r.at != bytes.size()) return false;
  out = std::move(d);
  return true;
}

}  // namespace platform::navigation
