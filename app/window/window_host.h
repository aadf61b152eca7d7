#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "app/common/game_startup.h"
#include "app/common/launch_options.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "app/window/demo_scene.h"
#include "app/window/full_screen_ad_view.h"
#include "app/window/store_purchase_view.h"
#include "app/window/render_scene.h"
#include "app/window/scene_geometry.h"
#include "app/window/sdl_event_mapper.h"
#include "app/window/view_camera.h"
#include "platform/engine/engine.h"

namespace ascendo::window {

class GlSceneRenderer;
class GlTextures;
class UiRenderer;

struct WindowOptions {
  std::string screenshot;  // PNG written after the last frame
  bool demoScene = false;
  // Coloured boxes, and no canvas drawn; with a screenshot, "<file>.probes" lists where each
  // box's colour must show ("x y RRGGBB", pixels from the top-left).
  bool renderTestScene = false;
  // A view template opened by its content path over the scene, for looking at one screen alone.
  std::string panel;
  // Input events fed at their frames beside the window's own input.
  std::shared_ptr<const app::InputScript> inputScript;
  int width = 1280;
  int height = 720;
};

// The desktop front end: an SDL window with an OpenGL 3.3 context, the scene drawn from its
// renderers through the main camera (collider outlines on F2), the UI canvas on top with Dear
// ImGui, window input fed to the engine's input device, minimise and focus loss sent as the
// background signals, sound through SDL.
class WindowHost final : public platform::render::IRenderBackend {
 public:
  WindowHost(const app::LaunchOptions& launch, WindowOptions options);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // False when no window can be made here (no display, no OpenGL 3.3); the reason is logged.
  bool Open();
  // Runs until the window closes, or for the given frame count. The exit code.
  int Run(platform::Engine& engine);
  // A camera with a target texture draws into it (read back into the texture's pixels), so a
  // raw image that shows the texture shows the camera's view.
  void DrawCamera(platform::render::Camera& camera, platform::render::RenderTexture& target) override;

 private:
  void ApplyScreenSize();
  bool HandleEvents(app::GameSession& session);
  void Render(platform::Engine& engine, double frameSeconds);
  void ChooseView(platform::Engine& engine, float aspect);
  void DrawLabels(const SceneGeometry& geometry);
  void DrawOverlay(platform::Engine& engine, double frameSeconds);
  bool SaveScreenshot() const;
  bool SaveProbes() const;

  app::LaunchOptions launch_;
  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool imgui_ = false;
  std::unique_ptr<GlSceneRenderer> scene_;
  std::unique_ptr<GlTextures> textures_;
  std::unique_ptr<UiRenderer> ui_;
  SdlEventMapper mapper_;
  RenderSceneBuilder renderBuilder_;
  RenderScene world_;
  RenderScene targetScene_;
  platform::Engine* engine_ = nullptr;
  SceneGeometryBuilder builder_;
  SceneGeometry geometry_;
  ViewCamera camera_;
  bool framed_ = false;
  const void* framedScene_ = nullptr;
  bool overlay_ = true;
  bool colliders_ = false;
  bool navMesh_ = false;
  SceneGeometry navGeometry_;
  std::vector<RenderProbe> probes_;
  std::vector<std::shared_ptr<platform::render::Sprite>> uiSprites_;
  platform::Ref<platform::GameObject> panel_;
  FullScreenAdView adView_;
  StorePurchaseView storeView_;
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  float pixelsPerPoint_ = 1;
};

}  // namespace ascendo::window
