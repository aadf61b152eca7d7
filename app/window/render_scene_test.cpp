#include "app/window/render_scene.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"

namespace ascendo::window {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;
namespace render = platform::render;

render::MeshRenderer& Shape(const char* name, Vector3 position, Color colour, const char* shader = "Standard") {
  auto& go = GameObject::Create(name);
  go.GetTransform().SetPosition(position);
  go.AddComponent<render::MeshFilter>().SetPrimitive(render::PrimitiveType::Cube);
  auto& renderer = go.AddComponent<render::MeshRenderer>();
  auto material = std::make_shared<render::Material>(render::Shader::Find(shader));
  material->color = colour;
  renderer.SetSharedMaterial(material);
  return renderer;
}

TEST(RenderSceneTest, RenderersBecomeDrawsInTheirMaterialsLooks) {
  platform::Engine engine;
  ViewCamera view;
  view.position = {0, 0, -10};
  view.rotation = Quaternion::Identity();
  Shape("Crate", {0, 0, 0}, {1, 0, 0, 1});
  Shape("Sign", {2, 0, 0}, {0, 1, 0, 1}, "Unlit/Color");
  Shape("Near glass", {0, 0, -5}, {0, 0, 1, 0.5f});
  Shape("Far glass", {0, 0, 5}, {0, 0, 1, 0.5f});
  auto& hidden = Shape("Hidden", {0, 5, 0}, {1, 1, 1, 1});
  hidden.SetEnabled(false);
  auto& line = GameObject::Create("Rope").AddComponent<render::LineRenderer>();
  line.SetPositions({{0, 0, 0}, {0, 3, 0}, {1, 3, 0}});
  auto& fx = GameObject::Create("Sparks").AddComponent<render::ParticleSystem>();
  fx.Emit(3);

  RenderScene scene;
  RenderSceneBuilder().Build(engine, view, scene, true);
  ASSERT_EQ(scene.opaque.size(), 2u);
  EXPECT_FLOAT_EQ(scene.opaque[0].colour.r, 1.0f);
  EXPECT_FALSE(scene.opaque[0].unlit);
  EXPECT_TRUE(scene.opaque[1].unlit);
  EXPECT_FLOAT_EQ(scene.opaque[1].model.m03, 2.0f) << "its world position";
  ASSERT_EQ(scene.transparent.size(), 2u);
  EXPECT_GT(scene.transparent[0].distance, scene.transparent[1].distance) << "far to near";
  // Two rope segments and three particles, two triangles each.
  EXPECT_EQ(scene.effects.size(), (2 + 3) * 6u);
  ASSERT_TRUE(scene.bounds);
  EXPECT_TRUE(scene.bounds->Contains({2.4f, 0, 0}));
}

TEST(RenderSceneTest, LightAndSkyComeFromTheScene) {
  platform::Engine engine;
  SceneLighting fallback = RenderSceneBuilder::LightingOf(engine);
  EXPECT_NEAR(fallback.direction.Magnitude(), 1.0f, 1e-5);
  auto& sun = GameObject::Create("Sun");
  sun.GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));  // straight down
  auto& light = sun.AddComponent<render::Light>();
  light.color = {1, 0.5f, 0.5f, 1};
  light.intensity = 2;
  render::RenderSettings::Of(engine.ActiveScene()).ambientLight = {0.1f, 0.2f, 0.3f, 1};
  SceneLighting lit = RenderSceneBuilder::LightingOf(engine);
  EXPECT_NEAR(lit.direction.y, -1.0f, 1e-4);
  EXPECT_FLOAT_EQ(lit.colour.r, 2.0f);
  EXPECT_FLOAT_EQ(lit.colour.g, 1.0f);
  EXPECT_FLOAT_EQ(lit.ambient.b, 0.3f);

  auto sky = std::make_shared<render::Material>();
  sky->color = {0.1f, 0.3f, 0.9f, 1};
  sky->SetColor("_HorizonColor", {0.9f, 0.8f, 0.7f, 1});
  render::RenderSettings::Of(engine.ActiveScene()).skybox = sky;
  SkyLook gradient = RenderSceneBuilder::SkyOf(engine);
  EXPECT_FALSE(gradient.solid);
  EXPECT_FLOAT_EQ(gradient.top.b, 0.9f);
  EXPECT_FLOAT_EQ(gradient.horizon.r, 0.9f);
  auto& eye = GameObject::Create("Main Camera");
  eye.SetTag(render::Camera::MainCameraTag);
  auto& camera = eye.AddComponent<render::Camera>();
  camera.clearFlags = render::CameraClearFlags::SolidColor;
  camera.backgroundColor = {0.2f, 0.2f, 0.2f, 0};
  SkyLook solid = RenderSceneBuilder::SkyOf(engine);
  EXPECT_TRUE(solid.solid);
  EXPECT_FLOAT_EQ(solid.top.r, 0.2f);
  EXPECT_FLOAT_EQ(solid.top.a, 1.0f);
}

}  // namespace
}  // namespace ascendo::window
