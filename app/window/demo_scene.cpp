#include "app/window/demo_scene.h"

#include <algorithm>

#include "app/window/scene_geometry.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_particle_effect.h"
#include "platform/ui/ui_system.h"

namespace ascendo::window {

using platform::Color;
using platform::GameObject;
using platform::Quaternion;
using platform::Vector2;
using platform::Vector3;
namespace physics = platform::physics;
namespace render = platform::render;
namespace ui = platform::ui;

namespace {

Color Rgb(unsigned rgb, float a = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

class Spinner : public platform::Behaviour {
 public:
  float degreesPerSecond = 45;
  void Update() override {
    auto& t = GetTransform();
    t.SetRotation(Quaternion::Euler(0, degreesPerSecond * platform::Time::DeltaTime(), 0) * t.Rotation());
  }
};

std::shared_ptr<render::Material> Coloured(Color colour, const char* shader = "Standard") {
  auto material = std::make_shared<render::Material>(render::Shader::Find(shader));
  material->color = colour;
  return material;
}

// A drawn body: a child holding a primitive scaled to `size`.
render::MeshRenderer& Body(platform::Transform& parent, render::PrimitiveType type, Vector3 size, Color colour) {
  auto& body = GameObject::Create("Body", &parent);
  body.GetTransform().SetLocalScale(size);
  body.AddComponent<render::MeshFilter>().SetPrimitive(type);
  auto& renderer = body.AddComponent<render::MeshRenderer>();
  renderer.SetSharedMaterial(Coloured(colour));
  return renderer;
}

physics::BoxCollider& Box(const char* name, Vector3 position, Vector3 size) {
  auto& go = GameObject::Create(name);
  go.GetTransform().SetPosition(position);
  auto& box = go.AddComponent<physics::BoxCollider>();
  box.SetSize(size);
  Body(go.GetTransform(), render::PrimitiveType::Cube, size, SceneGeometryBuilder::ColourFor(name, true));
  return box;
}

GameObject& Character(const char* name, Vector3 position, float yaw, Color colour) {
  auto& go = GameObject::Create(name);
  go.GetTransform().SetPosition(position);
  go.GetTransform().SetRotation(Quaternion::Euler(0, yaw, 0));
  go.AddComponent<physics::CapsuleCollider>();
  Body(go.GetTransform(), render::PrimitiveType::Capsule, Vector3::One(), colour);
  // A nose, so the facing shows.
  auto& nose = Body(go.GetTransform(), render::PrimitiveType::Cube, {0.25f, 0.2f, 0.3f}, Color::White());
  nose.GetTransform().SetLocalPosition({0, 0.55f, 0.45f});
  return go;
}

// A small two-colour texture, so the window shows a textured sprite.
void MakeBadgeSprite() {
  auto texture = std::make_shared<render::Texture2D>(16, 16);
  texture->SetName("demo-badge");
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      texture->SetPixel(x, y, ((x / 4 + y / 4) % 2) ? Color{1, 0.85f, 0.2f, 1} : Color{0.3f, 0.15f, 0.55f, 1});
  static std::shared_ptr<render::Sprite> badge;  // kept alive for the run
  badge = render::Sprite::Create(texture, platform::Rect(0, 0, 16, 16), {0.5f, 0.5f});
}

ui::RectTransform& Node(const char* name, platform::Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 size, Vector2 position) {
  auto& go = GameObject::CreateWith<ui::RectTransform>(name, &parent);
  auto& rt = static_cast<ui::RectTransform&>(go.GetTransform());
  rt.SetAnchors(anchorMin, anchorMax);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return rt;
}

ui::Image& ImageNode(const char* name, platform::Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
                     Vector2 position, Color colour) {
  auto& image = Node(name, parent, anchorMin, anchorMax, size, position).GetGameObject().AddComponent<ui::Image>();
  image.color = colour;
  return image;
}

ui::Text& TextNode(const char* name, platform::Transform& parent, const char* text, int size, ui::TextAnchor align) {
  auto& rt = Node(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto& label = rt.GetGameObject().AddComponent<ui::Text>();
  label.SetText(text);
  label.fontSize = size;
  label.alignment = align;
  label.raycastTarget = false;
  return label;
}

}  // namespace

void BuildDemoScene(platform::Engine& engine) {
  // Built where new roots go, then kept across the game's own scene loads.
  platform::Scene& scene = engine.CreationScene();
  auto before = scene.GetRootObjects();
  // World: a floor, steps up to a turning block, a trigger ring and two characters.
  Box("Ground", {0, -0.5f, 0}, {16, 1, 16});
  Box("Step 1", {-3, 0.5f, 2}, {2, 1, 2});
  Box("Step 2", {0, 1.0f, 4}, {2, 2, 2});
  Box("Turning Block", {3, 1.5f, 1}, {2.5f, 0.5f, 2.5f}).GetGameObject().AddComponent<Spinner>();
  auto& ball = GameObject::Create("Boulder");
  ball.GetTransform().SetPosition({-4, 1, -2});
  ball.AddComponent<physics::SphereCollider>().SetRadius(1);
  Body(ball.GetTransform(), render::PrimitiveType::Sphere, {2, 2, 2}, Rgb(0x8A7F72));
  auto& checkpoint = GameObject::Create("Save Point");
  checkpoint.GetTransform().SetPosition({2, 1, -3});
  auto& zone = checkpoint.AddComponent<physics::SphereCollider>();
  zone.SetRadius(0.8f);
  zone.SetIsTrigger(true);
  Body(checkpoint.GetTransform(), render::PrimitiveType::Cylinder, {1.4f, 0.05f, 1.4f}, Rgb(0x3FD26B))
      .GetTransform()
      .SetLocalPosition({0, -0.95f, 0});
  auto& sparks = GameObject::Create("Sparks", &checkpoint.GetTransform());
  sparks.GetTransform().SetLocalRotation(Quaternion::Euler(-90, 0, 0));  // the cone points up
  auto& fx = sparks.AddComponent<render::ParticleSystem>();
  fx.main.startLifetime = 1.2f;
  fx.main.startSpeed = 1.5f;
  fx.main.startSize = 0.15f;
  fx.main.startColor = Rgb(0xFFE066);
  fx.emission.rateOverTime = 30;
  fx.shape.radius = 0.6f;
  // The shipped player character: WASD and Space move it, the mouse turns its follow camera.
  auto player = platform::Resources::Load<platform::Template>("Characters/PlayerShooterCharacter");
  if (player) platform::Instantiate(*player, Vector3{0, 0, -1}, Quaternion::Euler(0, 30, 0));
  else Character("Player", {0, 1, -1}, 30, Rgb(0x2F7DE1));
  Character("Bot Mira", {-2, 1, 0}, -120, Rgb(0xD8473D));
  auto& sun = GameObject::Create("Sun");
  sun.GetTransform().SetRotation(Quaternion::Euler(50, -30, 0));
  sun.AddComponent<render::Light>().intensity = 1.0f;

  // The window looks through the main camera: the player's follow camera, else a fixed one
  // from behind the player, a little above.
  if (!player) {
    auto& eye = GameObject::Create("Main Camera");
    eye.SetTag(platform::render::Camera::MainCameraTag);
    eye.GetTransform().SetPosition({0, 7, -13});
    eye.GetTransform().SetRotation(Quaternion::Euler(24, 0, 0));
    eye.AddComponent<platform::render::Camera>().fieldOfView = 55;
  }

  // UI: a title bar, a button, a slider, a scroll list and particles flying to the button.
  GameObject::CreateWith<ui::RectTransform>("EventSystem").AddComponent<ui::EventSystem>();
  auto& canvasObject = GameObject::CreateWith<ui::RectTransform>("Canvas");
  canvasObject.AddComponent<ui::Canvas>();
  canvasObject.AddComponent<ui::CanvasScaler>();
  auto& canvas = canvasObject.GetTransform();

  auto& bar = ImageNode("Title Bar", canvas, {0, 1}, {1, 1}, {0, 140}, {0, -70}, Rgb(kDemoBarRgb));
  TextNode("Title", bar.GetTransform(), "Ascendo \xE2\x80\x94 \xD0\x92\xD0\xBE\xD1\x81\xD1\x85\xD0\xBE\xD0\xB6\xD0\xB4\xD0\xB5\xD0\xBD\xD0\xB8\xD0\xB5", 64,
           ui::TextAnchor::MiddleCenter)
      .color = Rgb(0xFFFFFF);

  auto& buttonImage = ImageNode("Play Button", canvas, {1, 0}, {1, 0}, {420, 150}, {-260, 125}, Rgb(kDemoButtonRgb));
  buttonImage.sprite = "button";
  auto& button = buttonImage.GetGameObject().AddComponent<ui::Button>();
  button.targetGraphic = platform::Ref<ui::Graphic>(&buttonImage);
  TextNode("Label", buttonImage.GetTransform(), "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0\xD1\x82\xD1\x8C / Play", 52,
           ui::TextAnchor::MiddleCenter)
      .fontStyle = ui::FontStyle::Bold;

  auto& sliderBack = ImageNode("Volume", canvas, {0, 0}, {0, 0}, {520, 36}, {320, 90}, Rgb(0x333A48, 0.9f));
  auto& slider = sliderBack.GetGameObject().AddComponent<ui::Slider>();
  auto& fill = ImageNode("Fill", sliderBack.GetTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, Rgb(0x4CC38A));
  slider.SetFillRect(&fill.Rect());
  slider.SetValue(0.65f);
  TextNode("Volume Label", sliderBack.GetTransform(), "Volume", 32, ui::TextAnchor::UpperLeft)
      .Rect()
      .SetAnchoredPosition({0, 48});

  MakeBadgeSprite();
  ImageNode("Badge", canvas, {1, 1}, {1, 1}, {96, 96}, {-80, -220}, Rgb(0xFFFFFF)).sprite = "demo-badge";

  auto& view = ImageNode("Levels", canvas, {0, 0.5f}, {0, 0.5f}, {360, 420}, {230, 40}, Rgb(0x000000, 0.45f));
  view.GetGameObject().AddComponent<ui::RectMask2D>();
  auto& scroll = view.GetGameObject().AddComponent<ui::ScrollRect>();
  auto& content = Node("Content", view.GetTransform(), {0, 1}, {1, 1}, {0, 8 * 110.0f}, {0, -4 * 110.0f});
  scroll.content = platform::Ref<ui::RectTransform>(&content);
  scroll.horizontal = false;
  static const char* const names[] = {"Level 1", "Level 2", "Level 3", "Level 4", "Level 5", "Level 6", "Level 7", "Level 8"};
  for (int i = 0; i < 8; ++i) {
    auto& row = ImageNode(names[i], content, {0, 1}, {1, 1}, {-20, 100}, {0, -55 - 110.0f * static_cast<float>(i)},
                          i % 2 ? Rgb(0x3B4A6B) : Rgb(0x2E3B57));
    TextNode("Name", row.GetTransform(), names[i], 40, ui::TextAnchor::MiddleLeft).Rect().SetOffsetMin({24, 0});
  }

  auto& emitter = Node("Coins", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, -100});
  auto& particles = emitter.GetGameObject().AddComponent<ui::UIParticleEffect>();
  particles.attractor = platform::Ref<platform::Transform>(&buttonImage.GetTransform());
  particles.loop = true;
  particles.count = 12;
  particles.emissionInterval = 0.12f;
  particles.travelTime = 1.2f;
  particles.Play();

  for (GameObject* root : scene.GetRootObjects())
    if (std::find(before.begin(), before.end(), root) == before.end()) engine.MakePersistent(*root);
}

}  // namespace ascendo::window

namespace ascendo::window {

std::vector<RenderProbe> BuildRenderTestScene(platform::Engine& engine) {
  platform::Scene& scene = engine.CreationScene();
  auto before = scene.GetRootObjects();
  auto& eye = GameObject::Create("Main Camera");
  eye.SetTag(render::Camera::MainCameraTag);
  eye.GetTransform().SetPosition({0, 0, -12});
  auto& camera = eye.AddComponent<render::Camera>();
  camera.fieldOfView = 40;
  camera.clearFlags = render::CameraClearFlags::SolidColor;
  camera.backgroundColor = Rgb(0x202020);
  // The light travels along the view: every front face gets the whole of it.
  auto& sun = GameObject::Create("Sun");
  sun.GetTransform().SetRotation(Quaternion::Identity());
  sun.AddComponent<render::Light>().intensity = 1.0f;

  // Primaries and their mixes keep their colour under any ambient light: a channel is 0, or 1
  // and saturated by the full light.
  struct Item {
    const char* name;
    Vector3 position;
    Vector3 size;
    unsigned rgb;
  };
  const Item items[] = {{"Red Box", {-3.2f, -1.2f, 0}, {2, 2, 2}, 0xFF0000},
                        {"Green Box", {0, -1.2f, 2}, {2, 2, 2}, 0x00FF00},
                        {"Blue Box", {3.2f, -1.2f, 0}, {2, 2, 2}, 0x0000FF},
                        {"Yellow Box", {0, 2.2f, 6}, {3, 1.5f, 1}, 0xFFFF00}};
  std::vector<RenderProbe> probes;
  for (const auto& item : items) {
    auto& go = GameObject::Create(item.name);
    go.GetTransform().SetPosition(item.position);
    Body(go.GetTransform(), render::PrimitiveType::Cube, item.size, Rgb(item.rgb));
    probes.push_back({item.position - Vector3{0, 0, item.size.z * 0.5f}, item.rgb});
  }
  for (GameObject* root : scene.GetRootObjects())
    if (std::find(before.begin(), before.end(), root) == before.end()) engine.MakePersistent(*root);
  return probes;
}

}  // namespace ascendo::window
