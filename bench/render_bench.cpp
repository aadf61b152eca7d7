// Frame time of the desktop window's 3D pass for a scene of 1,000 mesh renderers (cubes and
// spheres in a grid, 8 materials, one light, a main camera), drawn off screen into a hidden
// window: building the draw lists from the scene, the sky and the lit draws, finished on the GPU.
// The plain counterpart draws the same draw list built once; ratio_to_plain is the frame's
// time over it, and build_us the time the draw lists take to build. Needs a display (xvfb-run works); skipped without one.
#include <SDL.h>
#include <SDL_opengl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/window/gl_scene_renderer.h"
#include "app/window/render_scene.h"
#include "app/window/view_camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/ui/screen.h"

namespace {

using namespace platform;
namespace render = platform::render;
using ascendo::window::GlSceneRenderer;
using ascendo::window::RenderScene;
using ascendo::window::RenderSceneBuilder;
using ascendo::window::ViewCamera;

constexpr int kWidth = 1280, kHeight = 720;

struct OffscreenGl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool ok = false;
  OffscreenGl() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("render bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return;
    context = SDL_GL_CreateContext(window);
    ok = context && SDL_GL_MakeCurrent(window, context) == 0;
  }
  ~OffscreenGl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

void BuildScene(int renderers) {
  std::vector<std::shared_ptr<render::Material>> materials;
  for (int i = 0; i < 8; ++i) {
    auto m = std::make_shared<render::Material>(render::Shader::Find(i == 7 ? "Unlit/Color" : "Standard"));
    m->color = {0.2f + 0.1f * static_cast<float>(i), 0.9f - 0.1f * static_cast<float>(i), 0.5f, 1};
    materials.push_back(m);
  }
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(renderers))));
  for (int i = 0; i < renderers; ++i) {
    auto& go = GameObject::Create("Block");
    go.GetTransform().SetPosition({static_cast<float>(i % side) * 1.5f - side * 0.75f, 0,
                                   static_cast<float>(i / side) * 1.5f});
    go.GetTransform().SetRotation(Quaternion::Euler(0, static_cast<float>(i * 7 % 360), 0));
    go.AddComponent<render::MeshFilter>().SetPrimitive(i % 4 == 0 ? render::PrimitiveType::Sphere
                                                                   : render::PrimitiveType::Cube);
    go.AddComponent<render::MeshRenderer>().SetSharedMaterial(materials[static_cast<std::size_t>(i % 8)]);
  }
  auto& sun = GameObject::Create("Sun");
  sun.GetTransform().SetRotation(Quaternion::Euler(50, -30, 0));
  sun.AddComponent<render::Light>();
  auto& eye = GameObject::Create("Main Camera");
  eye.SetTag(render::Camera::MainCameraTag);
  eye.GetTransform().SetPosition({0, 25, -20});
  eye.GetTransform().SetRotation(Quaternion::Euler(45, 0, 0));
  eye.AddComponent<render::Camera>();
}

void BM_RenderFrame(benchmark::State& state) {
  OffscreenGl gl;
  if (!gl.ok) {
    state.SkipWithError("no OpenGL 3.3 context here (run under a display or xvfb-run)");
    return;
  }
  const int renderers = static_cast<int>(state.range(0));
  Engine engine;
  ui::Screen::SetSize(kWidth, kHeight);
  BuildScene(renderers);
  GlSceneRenderer renderer;
  if (!renderer.Init()) {
    state.SkipWithError("the scene programs do not build");
    return;
  }
  RenderSceneBuilder builder;
  RenderScene scene;
  float aspect = static_cast<float>(kWidth) / kHeight;
  double building = 0;
  auto frame = [&] {
    engine.Tick(1.0 / 60.0);
    auto t0 = std::chrono::steady_clock::now();
    ViewCamera view = ViewCamera::From(*render::Camera::Main());
    builder.Build(engine, view, scene);
    building += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    glViewport(0, 0, kWidth, kHeight);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer.DrawSky(scene.sky, view);
    renderer.DrawScene(scene, view.ViewProjection(aspect));
    glFinish();
  };
  frame();  // uploads the meshes
  building = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) frame();
  double full = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  ViewCamera view = ViewCamera::From(*render::Camera::Main());
  auto viewProjection = view.ViewProjection(aspect);
  start = std::chrono::steady_clock::now();
  for (std::int64_t i = 0; i < state.iterations(); ++i) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer.DrawSky(scene.sky, view);
    renderer.DrawScene(scene, viewProjection);
    glFinish();
  }
  double plain = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["draws"] = static_cast<double>(scene.opaque.size());
  // The CPU side alone: walking the renderers into draw lists.
  state.counters["build_us"] = building / static_cast<double>(state.iterations()) * 1e6;
  state.counters["ratio_to_plain"] = plain > 0 ? full / plain : 0;
}
BENCHMARK(BM_RenderFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
