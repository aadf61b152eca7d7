#include "app/window/window_host.h"

#include <SDL_opengl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/common/game_startup.h"
#include "app/window/demo_scene.h"
#include "app/window/gl_scene_renderer.h"
#include "app/window/gl_textures.h"
#include "app/window/panel_preview.h"
#include "app/window/png_file.h"
#include "app/window/sdl_audio_device.h"
#include "app/window/ui_renderer.h"
#include "platform/audio/audio.h"
#include "platform/content/content.h"
#include "platform/engine/application.h"
#include "platform/render/camera.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/engine/time.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/render/render_system.h"
#include "platform/ui/screen.h"

namespace ascendo::window {

using platform::Log;

namespace {

constexpr double kMaxFrameSeconds = 0.3333;
constexpr int kScreenshotDefaultFrames = 60;
constexpr float kUiFontPixels = 56;  // scaled down for most texts, so large titles stay sharp

// The TTF with Latin and Cyrillic glyphs the UI is drawn with.
std::string FindFont(const char* file) {
  const char* dirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/", "/usr/local/share/fonts/"};
  for (const char* dir : dirs) {
    std::string path = std::string(dir) + file;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
  }
  return {};
}

UiFonts LoadFonts() {
  ImGuiIO& io = ImGui::GetIO();
  // Latin, Latin-1, Cyrillic, and the punctuation texts use (dashes, quotes, ellipsis, rouble).
  static ImVector<ImWchar> ranges;
  if (ranges.empty()) {
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(io.Fonts->GetGlyphRangesCyrillic());
    static const ImWchar extra[] = {0x0100, 0x017F, 0x2000, 0x206F, 0x20A0, 0x20CF, 0x2100, 0x215F, 0x2190, 0x21FF,
                                    0x2600, 0x26FF, 0};
    builder.AddRanges(extra);
    builder.BuildRanges(&ranges);
  }
  ImFontConfig config;
  config.OversampleH = 2;
  UiFonts fonts;
  std::string regular = FindFont("DejaVuSans.ttf"), bold = FindFont("DejaVuSans-Bold.ttf");
  if (regular.empty()) {
    Log::Warning("Window: DejaVu fonts not found (fonts-dejavu-core); texts use the built-in font without Cyrillic");
    io.Fonts->AddFontDefault();
    fonts.regular = fonts.bold = io.Fonts->Fonts[0];
    return fonts;
  }
  // The first font added is the debug overlay's default.
  io.Fonts->AddFontFromFileTTF(regular.c_str(), 15.0f, &config, ranges.Data);
  fonts.regular = io.Fonts->AddFontFromFileTTF(regular.c_str(), kUiFontPixels, &config, ranges.Data);
  fonts.bold = bold.empty() ? fonts.regular : io.Fonts->AddFontFromFileTTF(bold.c_str(), kUiFontPixels, &config, ranges.Data);
  return fonts;
}

}  // namespace

WindowHost::WindowHost(const app::LaunchOptions& launch, WindowOptions options)
    : launch_(launch), options_(std::move(options)) {}

WindowHost::~WindowHost() {
  platform::sdk::AdMediationStandInInstance().SetView(nullptr);
  platform::sdk::StorePurchasesStandInInstance().SetView(nullptr);
  scene_.reset();
  textures_.reset();
  if (imgui_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool WindowHost::Open() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    Log::Info(std::string("Window: no display (") + SDL_GetError() + ")");
    return false;
  }
  // SDL falls back to drawing off screen when there is no display: fine for a screenshot,
  // but a game nobody can see should run headless instead.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (options_.screenshot.empty() && (driver == "offscreen" || driver == "dummy")) {
    Log::Info("Window: no display (video driver " + driver + ")");
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // A screenshot run renders off screen: the back buffer is read before it is shown.
  if (!options_.screenshot.empty()) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow("Ascendo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, flags);
  if (!window_) {
    Log::Error(std::string("Window: cannot open a window (") + SDL_GetError() + ")");
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Log::Error(std::string("Window: no OpenGL 3.3 context (") + SDL_GetError() + ")");
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(options_.screenshot.empty() ? 1 : 0);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window_, context_);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  imgui_ = true;
  textures_ = std::make_unique<GlTextures>();
  ui_ = std::make_unique<UiRenderer>(LoadFonts(), [this](const std::shared_ptr<platform::render::Texture>& texture) {
    return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(textures_->Get(texture)));
  });

  scene_ = std::make_unique<GlSceneRenderer>();
  scene_->Init();
  Log::Info("Window: opened " + std::to_string(options_.width) + " x " + std::to_string(options_.height) +
            " on " + driver + ", " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

void WindowHost::ApplyScreenSize() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  pixelsPerPoint_ = h > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(h) : 1.0f;
  mapper_.SetWindow(h, pixelsPerPoint_);
  platform::ui::Screen::SetSize(drawableWidth_, drawableHeight_);
  // A desktop window has no notch: the safe area is the whole screen.
  platform::ui::Screen::ClearSafeArea();
  float dpi = 0;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0;
  platform::ui::Screen::SetDpi(dpi * pixelsPerPoint_);
}

bool WindowHost::HandleEvents(app::GameSession& session) {
  auto& device = platform::input::Input::Device();
  SDL_Event event;
  bool running = true;
  while (SDL_PollEvent(&event)) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F3 && !event.key.repeat)
      overlay_ = !overlay_;
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F2 && !event.key.repeat)
      colliders_ = !colliders_;
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F4 && !event.key.repeat)
      navMesh_ = !navMesh_;
    bool pointerEvent = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                        event.type == SDL_MOUSEWHEEL;
    // The overlay keeps the pointer while it is over it (releases always reach the game).
    if (pointerEvent && overlay_ && ImGui::GetIO().WantCaptureMouse) continue;
    MappedEvent mapped = mapper_.Map(event);
    for (auto& e : mapped.input) device.Push(std::move(e));
    switch (mapped.signal) {
      case MappedEvent::Signal::Quit: running = false; break;
      case MappedEvent::Signal::Background: session.SetBackground(true); break;
      case MappedEvent::Signal::Foreground: session.SetBackground(false); break;
      case MappedEvent::Signal::Resize: ApplyScreenSize(); break;
      case MappedEvent::Signal::None: break;
    }
  }
  return running;
}

void WindowHost::DrawLabels(const SceneGeometry& geometry) {
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  ImFont* font = ImGui::GetFont();
  platform::Vector2 screen{static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)};
  for (const auto& label : geometry.labels) {
    platform::Vector2 s;
    float distance = 0;
    if (!camera_.WorldToScreen(label.position, screen, s, &distance)) continue;
    float size = std::clamp(260.0f / std::max(distance, 0.1f), 11.0f, 26.0f);
    ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, label.text.c_str());
    ImVec2 at{s.x / pixelsPerPoint_ - extent.x * 0.5f, (screen.y - s.y) / pixelsPerPoint_ - extent.y};
    list->AddRectFilled({at.x - 4, at.y - 1}, {at.x + extent.x + 4, at.y + extent.y + 1}, IM_COL32(0, 0, 0, 140), 3);
    list->AddText(font, size, at, IM_COL32(255, 255, 255, 255), label.text.c_str());
  }
}

void WindowHost::DrawOverlay(platform::Engine& engine, double frameSeconds) {
  if (!overlay_) return;
  ImGui::SetNextWindowPos({8, 8}, ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.55f);
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                           ImGuiWindowFlags_NoNav;
  if (ImGui::Begin("Ascendo debug", nullptr, flags)) {
    ImGui::Text("frame %llu  %.1f ms  game time %.2f s", static_cast<unsigned long long>(platform::Time::FrameCount()), frameSeconds * 1000.0,
                platform::Time::GameTime());
    ImGui::Text("screen %d x %d  time scale %.2f", platform::ui::Screen::Width(), platform::ui::Screen::Height(),
                platform::Time::TimeScale());
    std::string scenes;
    for (auto* scene : engine.LoadedScenes()) scenes += (scenes.empty() ? "" : ", ") + scene->Name();
    ImGui::Text("scenes: %s", scenes.empty() ? "-" : scenes.c_str());
    auto* render = platform::render::RenderSystem::Find();
    ImGui::Text("renderers %zu  particle systems %zu  colliders %zu", render ? render->Renderers().Size() : 0,
                render ? render->ParticleSystems().Size() : 0,
                engine.FindObjectsOfType<platform::physics::Collider>().size());
    auto pointer = platform::input::Input::Primary();
    ImGui::Text("pointer %.0f, %.0f%s", pointer.position.x, pointer.position.y, pointer.held ? " (held)" : "");
    ImGui::TextDisabled("F2 collider outlines %s, F4 navmesh %s, F3 hides this", colliders_ ? "on" : "off",
                        navMesh_ ? "on" : "off");
  }
  ImGui::End();
}

// Through the main camera; without one, a fixed view that frames the scene once it has
// something to show, and again when the active scene changes.
void WindowHost::ChooseView(platform::Engine& engine, float aspect) {
  const void* active = &engine.ActiveScene();
  if (auto* main = platform::render::Camera::Main()) {
    camera_ = ViewCamera::From(*main);
    framed_ = false;
    return;
  }
  if (framed_ && framedScene_ == active) return;
  std::optional<platform::render::Bounds> bounds = world_.bounds;
  if (colliders_ && geometry_.bounds) {
    if (bounds) bounds->Encapsulate(*geometry_.bounds);
    else bounds = geometry_.bounds;
  }
  if (!bounds) return;
  camera_ = ViewCamera::Framing(*bounds, aspect);
  framed_ = true;
  framedScene_ = active;
}

void WindowHost::Render(platform::Engine& engine, double frameSeconds) {
  glViewport(0, 0, drawableWidth_, drawableHeight_);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  float aspect = drawableHeight_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(drawableHeight_) : 1.0f;

  if (colliders_) builder_.Build(engine, geometry_);
  ChooseView(engine, aspect);
  renderBuilder_.Build(engine, camera_, world_, !platform::render::Camera::Main());
  auto viewProjection = camera_.ViewProjection(aspect);
  scene_->DrawSky(world_.sky, camera_);
  scene_->DrawScene(world_, viewProjection);
  if (colliders_) {
    scene_->DrawGrid(viewProjection, 20, 1);
    scene_->Draw(geometry_, viewProjection, true);
  }
  if (navMesh_) {
    navGeometry_.Clear();
    AddNavMeshGeometry(engine, navGeometry_);
    scene_->Draw(navGeometry_, viewProjection, true);
  }

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  if (colliders_) DrawLabels(geometry_);
  // The render test looks at the 3D world alone, so the start-up screens do not cover it.
  if (!options_.renderTestScene)
    ui_->Draw(engine, *ImGui::GetBackgroundDrawList(),
              {static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)}, pixelsPerPoint_, camera_);
  DrawOverlay(engine, frameSeconds);
  adView_.Draw(frameSeconds, static_cast<float>(drawableWidth_) / pixelsPerPoint_,
               static_cast<float>(drawableHeight_) / pixelsPerPoint_);
  storeView_.Draw(static_cast<float>(drawableWidth_) / pixelsPerPoint_,
                  static_cast<float>(drawableHeight_) / pixelsPerPoint_);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  textures_->EndFrame();
}

bool WindowHost::SaveScreenshot() const {
  RgbaImage image;
  image.width = drawableWidth_;
  image.height = drawableHeight_;
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // GL rows run bottom-up; PNG rows top-down.
  std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  for (int y = 0; y < image.height / 2; ++y)
    std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(y)),
                     image.pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(y + 1)),
                     image.pixels.begin() +
                         static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(image.height - 1 - y)));
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  if (!WritePng(options_.screenshot, image)) {
    Log::Error("Window: cannot write " + options_.screenshot);
    return false;
  }
  Log::Info("Window: screenshot " + options_.screenshot);
  return SaveProbes();
}

// Where each probe lands, by the main camera's own projection: the picture drawn by GL must
// show the probe's colour there.
bool WindowHost::SaveProbes() const {
  std::vector<ScreenProbe> panelProbes;
  if (panel_) panelProbes = PanelProbes(*panel_, drawableHeight_);
  if (probes_.empty() && panelProbes.empty()) return true;
  auto* camera = platform::render::Camera::Main();
  std::string file = options_.screenshot + ".probes";
  std::ofstream out(file);
  if (!out || (!camera && !probes_.empty())) {
    Log::Error("Window: cannot write " + file + (camera ? "" : " (no main camera)"));
    return false;
  }
  for (const auto& probe : probes_) {
    platform::Vector3 s = camera->WorldToScreenPoint(probe.world);
    int x = static_cast<int>(std::floor(s.x)), y = drawableHeight_ - 1 - static_cast<int>(std::floor(s.y));
    char colour[8];
    std::snprintf(colour, sizeof colour, "%06X", probe.rgb & 0xFFFFFFu);
    out << x << ' ' << y << ' ' << colour << '\n';
  }
  for (const auto& probe : panelProbes) {
    char colour[8];
    std::snprintf(colour, sizeof colour, "%06X", probe.rgb & 0xFFFFFFu);
    out << probe.x << ' ' << probe.y << ' ' << colour << '\n';
  }
  return static_cast<bool>(out);
}

int WindowHost::Run(platform::Engine& engine) {
  ApplyScreenSize();
  auto audio = std::make_shared<SdlAudioDevice>();
  if (audio->IsOpen()) engine.Subsystem<platform::audio::AudioSystem>().SetDevice(audio);

  app::GameSession session(engine, launch_, options_.inputScript);
  if (options_.demoScene) BuildDemoScene(engine);
  if (options_.renderTestScene) probes_ = BuildRenderTestScene(engine);
  uiSprites_ = LoadUiSprites(platform::Content::Root());
  if (!options_.panel.empty()) {
    panel_ = OpenPanelPreview(engine, options_.panel);
    if (!panel_) return 1;
    overlay_ = false;  // the screen alone
  }

  bool screenshot = !options_.screenshot.empty();
  // Screenshots answer from the script, so the same run gives the same picture.
  if (!screenshot) {
    platform::sdk::AdMediationStandInInstance().SetView(&adView_);
    platform::sdk::StorePurchasesStandInInstance().SetView(&storeView_);
  }
  engine_ = &engine;
  auto& renderSystem = engine.Subsystem<platform::render::RenderSystem>();
  renderSystem.SetBackend(this);
  int frames = launch_.framesGiven ? launch_.frames : (screenshot ? kScreenshotDefaultFrames : -1);
  // Frames are measured on the machine's clock whatever clock the game reads (--clock).
  const platform::SystemClock clock;
  double last = clock.MonotonicSeconds();
  int exitCode = 0;
  for (int frame = 0; frames < 0 || frame < frames; ++frame) {
    if (!HandleEvents(session)) break;
    double now = clock.MonotonicSeconds();
    // Screenshots step evenly so that the same run gives the same picture.
    double dt = screenshot ? 1.0 / 60.0 : std::clamp(now - last, 0.0, kMaxFrameSeconds);
    last = now;
    engine.Tick(dt);
    Render(engine, dt);
    if (screenshot && frame + 1 == frames && !SaveScreenshot()) exitCode = 1;
    SDL_GL_SwapWindow(window_);
    if (screenshot) continue;
    // A minimised window shows nothing and its swaps may not wait: do not spin. A target
    // frame rate set by the game holds the frame until its time is up.
    int target = platform::Application::TargetFrameRate();
    double until = now + (target > 0 ? 1.0 / target : (mapper_.Minimised() ? 1.0 / 60 : 0));
    double wait = until - clock.MonotonicSeconds();
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
  }
  if (screenshot && frames == 0) {
    Render(engine, 0);
    if (!SaveScreenshot()) exitCode = 1;
  }
  session.Stop();
  renderSystem.SetBackend(nullptr);
  engine_ = nullptr;
  engine.Subsystem<platform::audio::AudioSystem>().SetDevice(nullptr);
  return exitCode;
}

void WindowHost::DrawCamera(platform::render::Camera& camera, platform::render::RenderTexture& target) {
  if (!scene_ || !engine_) return;
  using platform::render::CameraClearFlags;
  const ViewCamera view = ViewCamera::From(camera);
  const float aspect = static_cast<float>(target.Width()) / static_cast<float>(std::max(target.Height(), 1));
  const bool solid = camera.clearFlags == CameraClearFlags::SolidColor;
  scene_->DrawToTexture(target, solid ? camera.backgroundColor : platform::Color{0, 0, 0, 0}, [&] {
    if (camera.clearFlags == CameraClearFlags::Skybox) scene_->DrawSky(RenderSceneBuilder::SkyOf(*engine_), view);
    renderBuilder_.Build(*engine_, view, targetScene_);
    scene_->DrawScene(targetScene_, view.ViewProjection(aspect));
  });
}

}  // namespace ascendo::window
