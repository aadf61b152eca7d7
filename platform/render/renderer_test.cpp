#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include "platform/content/instantiate.h"
#include "platform/content/testing/content_test_types.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"

namespace platform::render {
namespace {

MeshRenderer& Box(const char* name, Vector3 position, Vector3 scale, std::shared_ptr<Material> material) {
  auto& object = GameObject::Create(name);
  object.GetTransform().SetPosition(position);
  object.GetTransform().SetLocalScale(scale);
  object.AddComponent<MeshFilter>().SetPrimitive(PrimitiveType::Cube);
  auto& renderer = object.AddComponent<MeshRenderer>();
  renderer.SetSharedMaterial(std::move(material));
  return renderer;
}

TEST(Renderer, SharedMaterialsAreAssetsAndInstancesAreMadeOnFirstAccess) {
  RegisterRenderContentTypes();
  Engine engine;
  auto red = std::make_shared<Material>(Shader::Find("Standard"));
  red->SetName("Red");
  red->color = {1, 0, 0, 1};
  auto& a = Box("A", {}, Vector3::One(), red);
  auto& b = Box("B", {}, Vector3::One(), red);
  EXPECT_EQ(a.SharedMaterial(), b.SharedMaterial());

  auto own = a.GetMaterial();
  EXPECT_NE(own, red);
  EXPECT_EQ(own->Name(), "Red (Instance)");
  EXPECT_EQ(a.GetMaterial(), own) << "made once";
  own->color = {0, 1, 0, 1};
  EXPECT_FLOAT_EQ(red->color.g, 0.0f) << "the asset is untouched";
  EXPECT_EQ(b.SharedMaterial(), red);

  // Shader switch by name, named properties.
  own->SetShader(Shader::Find("Unlit/Color"));
  EXPECT_TRUE(own->GetShader()->IsUnlit());
  EXPECT_EQ(Shader::Find("No/Such"), nullptr);
  own->SetFloat("_ColorIntensity", 2.5f);
  own->SetMainTextureOffset({0.25f, 0});
  EXPECT_FLOAT_EQ(own->GetFloat("_ColorIntensity"), 2.5f);
  EXPECT_FLOAT_EQ(own->GetTextureOffset("_MainTex").x, 0.25f);
  EXPECT_TRUE(own->HasProperty("_ColorIntensity"));
  EXPECT_FALSE(red->HasProperty("_ColorIntensity"));

  // The list is a copy; assigning a slot replaces it.
  auto siren = std::make_shared<Material>();
  auto list = b.SharedMaterials();
  list.push_back(siren);
  EXPECT_EQ(b.MaterialCount(), 1);
  b.SetSharedMaterials(list);
  EXPECT_EQ(b.MaterialCount(), 2);
  auto instances = b.GetMaterials();
  ASSERT_EQ(instances.size(), 2u);
  EXPECT_NE(instances[1], siren);
  EXPECT_EQ(b.SharedMaterials()[1], instances[1]);

  // A clone shares the instance until it asks for its own.
  Ref<GameObject> clone = Instantiate(a.GetGameObject());
  auto* cloned = clone->GetComponent<MeshRenderer>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->SharedMaterial(), own);
  EXPECT_NE(cloned->GetMaterial(), own);
}

TEST(Renderer, BoundsFollowTheMeshAndTheTransform) {
  Engine engine;
  auto& box = Box("Box", {2, 1, 0}, {2, 4, 1}, nullptr);
  Bounds b = box.GetBounds();
  EXPECT_NEAR(b.center.x, 2, 1e-5);
  EXPECT_NEAR(b.extents.x, 1, 1e-5);
  EXPECT_NEAR(b.extents.y, 2, 1e-5);
  box.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
  EXPECT_NEAR(box.GetBounds().extents.z, 1, 1e-4);
  EXPECT_NEAR(box.GetBounds().extents.x, 0.5f, 1e-4);
  // Mesh swap.
  auto& filter = *box.GetComponent<MeshFilter>();
  filter.SetSharedMesh(Mesh::Primitive(PrimitiveType::Capsule));
  EXPECT_EQ(filter.SharedMesh(), Mesh::Primitive(PrimitiveType::Capsule));
  EXPECT_NEAR(box.GetBounds().extents.y, 4, 1e-3) << "capsule height 2 x scale 4";
  // Lines bound their points.
  auto& line = GameObject::Create("Line").AddComponent<LineRenderer>();
  line.SetPositions({{0, 0, 0}, {4, 2, 0}});
  EXPECT_NEAR(line.GetBounds().center.x, 2, 1e-5);
}

TEST(Renderer, PrimitivesHaveOutwardNormalsAndTheirSizes) {
  for (auto type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
    auto mesh = Mesh::Primitive(type);
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->Normals().size(), mesh->Vertices().size());
    for (std::size_t i = 0; i < mesh->Vertices().size(); ++i) {
      Vector3 v = mesh->Vertices()[i], n = mesh->Normals()[i];
      if (v.SqrMagnitude() > 1e-6f) {
        EXPECT_GE(Vector3::Dot(v, n), -1e-4f) << mesh->AssetName() << " vertex " << i;
      }
    }
  }
  EXPECT_NEAR(Mesh::Primitive(PrimitiveType::Cube)->GetBounds().extents.x, 0.5f, 1e-5);
  EXPECT_NEAR(Mesh::Primitive(PrimitiveType::Capsule)->GetBounds().extents.y, 1.0f, 1e-5);
  EXPECT_NEAR(Mesh::Primitive(PrimitiveType::Sphere)->GetBounds().extents.x, 0.5f, 1e-5);
}

TEST(Renderer, EnabledComponentsAreListedForDrawing) {
  Engine engine;
  auto& a = Box("A", {}, Vector3::One(), nullptr);
  auto& light = GameObject::Create("Sun").AddComponent<Light>();
  auto& system = RenderSystem::Current();
  EXPECT_EQ(system.Renderers().Size(), 1u);
  EXPECT_EQ(system.Lights().Size(), 1u);
  a.SetEnabled(false);
  light.GetGameObject().SetActive(false);
  EXPECT_EQ(system.Renderers().Size(), 0u);
  EXPECT_EQ(system.Lights().Size(), 0u);
  a.SetEnabled(true);
  Object::Destroy(a.GetGameObject());
  engine.Tick(0.02);
  EXPECT_EQ(system.Renderers().Size(), 0u);
}

TEST(Renderer, EverythingIsAuthoredInContent) {
  RegisterRenderContentTypes();
  testing::TempContent content;
  content.Write("Materials/Glass", R"({"$type": "Platform.Render.Material", "guid": "0b5e0000-0000-4000-8000-000000000001",
    "shader": "Unlit/Color", "color": {"r": 0.2, "g": 0.4, "b": 1, "a": 0.5},
    "floats": [{"name": "_ColorIntensity", "value": 1.5}],
    "textureOffsets": [{"name": "_MainTex", "value": {"x": 0.5, "y": 0}}]})");
  content.Write("Meshes/Wedge", R"({"$type": "Platform.Render.Mesh", "guid": "0b5e0000-0000-4000-8000-000000000002",
    "vertices": [{"x": 0, "y": 0, "z": 0}, {"x": 1, "y": 0, "z": 0}, {"x": 0, "y": 1, "z": 0}], "triangles": [0, 1, 2]})");
  content.Write("Textures/Preview", R"({"$type": "Platform.Render.RenderTexture", "guid": "0b5e0000-0000-4000-8000-000000000003",
    "width": 256, "height": 128})");
  content.Write("Props", R"({"objects": [{"name": "Props", "children": [
    {"name": "Window", "components": [
      {"type": "Platform.Render.MeshFilter", "fields": {"mesh": {"path": "Meshes/Wedge"}}},
      {"type": "Platform.Render.MeshRenderer", "fields": {"materials": [{"path": "Materials/Glass"}]}}]},
    {"name": "Pad", "components": [
      {"type": "Platform.Render.MeshFilter", "fields": {"primitive": "Cylinder"}},
      {"type": "Platform.Render.MeshRenderer"}]},
    {"name": "Sun", "components": [{"type": "Platform.Render.Light", "fields": {"intensity": 1.2, "type": "Directional"}}]},
    {"name": "Shadow", "components": [{"type": "Platform.Render.Projector", "fields": {"farClipPlane": 5, "orthographicSize": 0.4}}]},
    {"name": "Eye", "components": [{"type": "Platform.Render.Camera",
      "fields": {"fieldOfView": 40, "clearFlags": "SolidColor", "targetTexture": {"path": "Textures/Preview"}}}]},
    {"name": "Fx", "components": [{"type": "Platform.Render.ParticleSystem",
      "fields": {"main": {"duration": 1, "loop": false, "startLifetime": 0.5}, "emission": {"rateOverTime": 20}}}]},
    {"name": "Rope", "components": [{"type": "Platform.Render.LineRenderer",
      "fields": {"positions": [{"x": 0, "y": 0, "z": 0}, {"x": 0, "y": 3, "z": 0}], "startWidth": 0.1}}]},
    {"name": "Trail", "components": [{"type": "Platform.Render.TrailRenderer", "fields": {"time": 0.5, "emitting": false}}]}
  ]}]})");
  Engine engine;
  auto tmpl = Resources::Load<Template>("Props");
  ASSERT_TRUE(tmpl);
  Ref<GameObject> props = Instantiate(*tmpl);
  Transform& root = props->GetTransform();
  auto* window = root.Find("Window")->GetGameObject().GetComponent<MeshRenderer>();
  ASSERT_TRUE(window->SharedMaterial());
  EXPECT_EQ(window->SharedMaterial()->ShaderName(), "Unlit/Color");
  EXPECT_FLOAT_EQ(window->SharedMaterial()->color.a, 0.5f);
  EXPECT_FLOAT_EQ(window->SharedMaterial()->GetFloat("_ColorIntensity"), 1.5f);
  EXPECT_FLOAT_EQ(window->SharedMaterial()->MainTextureOffset().x, 0.5f);
  EXPECT_EQ(window->GetComponent<MeshFilter>()->SharedMesh()->Triangles().size(), 3u);
  EXPECT_EQ(root.Find("Pad")->GetGameObject().GetComponent<MeshFilter>()->SharedMesh(),
            Mesh::Primitive(PrimitiveType::Cylinder));
  EXPECT_FLOAT_EQ(root.Find("Sun")->GetGameObject().GetComponent<Light>()->intensity, 1.2f);
  EXPECT_FLOAT_EQ(root.Find("Shadow")->GetGameObject().GetComponent<Projector>()->farClipPlane, 5.0f);
  auto* eye = root.Find("Eye")->GetGameObject().GetComponent<Camera>();
  ASSERT_TRUE(eye->TargetTexture());
  EXPECT_EQ(eye->PixelWidth(), 256);
  EXPECT_EQ(eye->clearFlags, CameraClearFlags::SolidColor);
  auto* fx = root.Find("Fx")->GetGameObject().GetComponent<ParticleSystem>();
  EXPECT_FALSE(fx->main.loop);
  EXPECT_TRUE(fx->IsPlaying()) << "plays on awake";
  EXPECT_EQ(root.Find("Rope")->GetGameObject().GetComponent<LineRenderer>()->PositionCount(), 2);
  EXPECT_FALSE(root.Find("Trail")->GetGameObject().GetComponent<TrailRenderer>()->emitting);
}

}  // namespace
}  // namespace platform::render
