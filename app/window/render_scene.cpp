#include "app/window/render_scene.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"

namespace ascendo::window {

namespace render = platform::render;
using platform::Color;
using platform::Vector3;

namespace {

constexpr Color kDefaultSkyTop{0.36f, 0.55f, 0.80f, 1};
constexpr Color kDefaultHorizon{0.78f, 0.86f, 0.93f, 1};
constexpr Color kNoMaterial{0.8f, 0.8f, 0.8f, 1};

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct Ribbons {
  std::vector<SceneVertex>& out;
  Vector3 eye;

  void Vertex(Vector3 p, Color c) { out.push_back({p.x, p.y, p.z, c.r, c.g, c.b, c.a}); }
  void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color ca, Color cb) {
    Vertex(a, ca), Vertex(b, cb), Vertex(c, cb);
    Vertex(a, ca), Vertex(c, cb), Vertex(d, ca);
  }
  // A band along the points, turned toward the eye; width and colour run from start to end.
  void Strip(const std::vector<Vector3>& points, float startWidth, float endWidth, Color start, Color end) {
    if (points.size() < 2) return;
    float last = static_cast<float>(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      Vector3 a = points[i], b = points[i + 1];
      Vector3 along = b - a;
      if (along.SqrMagnitude() < 1e-10f) continue;
      Vector3 side = Vector3::Cross(along, eye - (a + b) * 0.5f);
      if (side.SqrMagnitude() < 1e-10f) continue;
      side = side.Normalized();
      float ta = static_cast<float>(i) / last, tb = static_cast<float>(i + 1) / last;
      float wa = platform::Mathf::Lerp(startWidth, endWidth, ta) * 0.5f;
      float wb = platform::Mathf::Lerp(startWidth, endWidth, tb) * 0.5f;
      Quad(a - side * wa, b - side * wb, b + side * wb, a + side * wa, Color::Lerp(start, end, ta),
           Color::Lerp(start, end, tb));
    }
  }
};

const render::Mesh* MeshOf(render::Renderer& renderer, std::shared_ptr<render::Mesh>& hold) {
  if (auto* skinned = dynamic_cast<render::SkinnedMeshRenderer*>(&renderer)) {
    hold = skinned->SharedMesh();
  } else if (dynamic_cast<render::MeshRenderer*>(&renderer)) {
    auto* filter = renderer.GetComponent<render::MeshFilter>();
    hold = filter ? filter->SharedMesh() : nullptr;
  }
  return hold.get();
}

}  // namespace

void RenderScene::Clear() {
  opaque.clear();
  transparent.clear();
  effects.clear();
  bounds.reset();
}

SkyLook RenderSceneBuilder::SkyOf(platform::Engine& engine) {
  if (auto* main = render::Camera::Main(); main && main->clearFlags == render::CameraClearFlags::SolidColor) {
    Color c = main->backgroundColor;
    return {{c.r, c.g, c.b, 1}, {c.r, c.g, c.b, 1}, true};
  }
  const auto& skybox = render::RenderSettings::Of(engine.ActiveScene()).skybox;
  if (!skybox) return {kDefaultSkyTop, kDefaultHorizon, false};
  Color top = skybox->color;
  Color horizon = skybox->HasProperty("_HorizonColor") ? skybox->GetColor("_HorizonColor")
                                                       : Color::Lerp(top, Color::White(), 0.45f);
  return {{top.r, top.g, top.b, 1}, {horizon.r, horizon.g, horizon.b, 1}, false};
}

SceneLighting RenderSceneBuilder::LightingOf(platform::Engine& engine) {
  SceneLighting lighting{SceneGeometryBuilder::LightDirection(), Color::White(),
                         render::RenderSettings::Of(engine.ActiveScene()).ambientLight};
  auto* system = render::RenderSystem::Find();
  if (!system) return lighting;
  for (render::Light* light : system->Lights().Items()) {
    if (light->type != render::LightType::Directional) continue;
    lighting.direction = light->GetTransform().Forward();
    Color c = light->color;
    lighting.colour = {c.r * light->intensity, c.g * light->intensity, c.b * light->intensity, 1};
    break;
  }
  return lighting;
}

void RenderSceneBuilder::Build(platform::Engine& engine, const ViewCamera& view, RenderScene& out,
                               bool withBounds) const {
  out.Clear();
  out.light = LightingOf(engine);
  out.sky = SkyOf(engine);
  auto* system = render::RenderSystem::Find();
  if (!system) return;
  Vector3 forward = view.rotation * Vector3::Forward();
  Ribbons ribbons{out.effects, view.position};
  system->Renderers().ForEach([&](render::Renderer& renderer) {
    if (withBounds) {
      render::Bounds b = renderer.GetBounds();
      if (out.bounds) out.bounds->Encapsulate(b);
      else out.bounds = b;
    }
    if (auto* line = dynamic_cast<render::LineRenderer*>(&renderer)) {
      std::vector<Vector3> points;
      for (int i = 0; i < line->PositionCount(); ++i) points.push_back(line->WorldPosition(i));
      if (line->loop && !points.empty()) points.push_back(points.front());
      ribbons.Strip(points, line->startWidth * line->widthMultiplier, line->endWidth * line->widthMultiplier,
                    line->startColor, line->endColor);
      return;
    }
    if (auto* trail = dynamic_cast<render::TrailRenderer*>(&renderer)) {
      // Newest point first, so the start width sits at the object.
      std::vector<Vector3> points;
      for (int i = trail->PositionCount() - 1; i >= 0; --i) points.push_back(trail->GetPosition(i));
      ribbons.Strip(points, trail->startWidth, trail->endWidth, trail->startColor, trail->endColor);
      return;
    }
    std::shared_ptr<render::Mesh> mesh;
    if (!MeshOf(renderer, mesh) || mesh->Triangles().empty()) return;
    const auto& t = renderer.GetTransform();
    auto material = renderer.SharedMaterial();
    MeshDraw draw{mesh, platform::Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale()),
                  material ? material->color : kNoMaterial, false, Vector3::Dot(t.Position() - view.position, forward)};
    if (material)
      if (const auto* shader = material->GetShader()) draw.unlit = shader->IsUnlit();
    (draw.colour.a < 0.999f ? out.transparent : out.opaque).push_back(std::move(draw));
  });
  std::stable_sort(out.transparent.begin(), out.transparent.end(),
                   [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });

  // Particles: squares facing the eye, fading over their life.
  Vector3 right = view.rotation * Vector3::Right(), up = view.rotation * Vector3::Up();
  system->ParticleSystems().ForEach([&](render::ParticleSystem& particles) {
    Color tint = particles.material ? particles.material->color : Color::White();
    for (const auto& p : particles.Particles()) {
      Color c = Times(p.color, tint);
      c.a *= std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f);
      Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
      ribbons.Quad(p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, c, c);
    }
  });
}

}  // namespace ascendo::window
