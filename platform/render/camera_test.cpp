#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/command_buffer.h"
#include "platform/render/texture.h"
#include "platform/ui/screen.h"

namespace platform::render {
namespace {

Camera& MakeCamera(const char* tag, const char* name = "Camera") {
  auto& object = GameObject::Create(name);
  object.SetTag(tag);
  return object.AddComponent<Camera>();
}

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMain) {
  {
    Engine engine;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto& untagged = MakeCamera("Untagged");
    auto& first = MakeCamera(Camera::MainCameraTag);
    auto& second = MakeCamera(Camera::MainCameraTag);
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    untagged.GetGameObject().SetTag(Camera::MainCameraTag);
    EXPECT_EQ(Camera::Main(), &untagged);
    Object::DestroyNow(untagged.GetGameObject());
    EXPECT_EQ(Camera::Main(), nullptr);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &first);
    // An object marked for destruction stays usable until the end of the frame.
    Object::Destroy(first.GetGameObject());
    second.GetGameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), &first);
    engine.Tick(0.02);
    EXPECT_EQ(Camera::Main(), &second);
  }
  // The answer kept from an engine that has gone is not handed out.
  Engine next;
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(Camera, WorldScreenAndRaysRoundTrip) {
  Engine engine;
  ui::Screen::SetSize(1280, 720);
  auto& camera = MakeCamera(Camera::MainCameraTag);
  camera.GetTransform().SetPosition({1, 4, -10});
  camera.GetTransform().SetRotation(Quaternion::Euler(15, 20, 0));
  camera.fieldOfView = 50;
  EXPECT_EQ(camera.PixelWidth(), 1280);
  EXPECT_NEAR(camera.Aspect(), 1280.0f / 720.0f, 1e-5);

  // A point straight ahead lands in the middle, its z the distance in front.
  Vector3 ahead = camera.GetTransform().Position() + camera.GetTransform().Forward() * 7;
  ExpectNear(camera.WorldToScreenPoint(ahead), {640, 360, 7});
  ExpectNear(camera.WorldToViewportPoint(ahead), {0.5f, 0.5f, 7});

  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    camera.orthographic = ortho;
    for (Vector3 world : {Vector3{0, 0, 0}, Vector3{3, 1, 2}, Vector3{-4, 6, 12}}) {
      Vector3 screen = camera.WorldToScreenPoint(world);
      ExpectNear(camera.ScreenToWorldPoint(screen), world);
      Ray ray = camera.ScreenPointToRay(screen);
      EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5);
      // The ray passes through the point.
      Vector3 along = world - ray.origin;
      float t = Vector3::Dot(along, ray.direction);
      ExpectNear(ray.GetPoint(t), world);
      ExpectNear(camera.ViewportToScreenPoint(camera.ScreenToViewportPoint(screen)), screen);
    }
  }
  // The drawing matrices agree with the conversions.
  camera.orthographic = false;
  Vector3 world{2, 3, 5};
  Vector4 clip = camera.ProjectionMatrix() * (camera.WorldToCameraMatrix() * Vector4{world.x, world.y, world.z, 1});
  Vector3 viewport = camera.WorldToViewportPoint(world);
  EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f, viewport.x, 1e-4);
  EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f, viewport.y, 1e-4);
  EXPECT_NEAR(clip.w, viewport.z, 1e-4);
}

TEST(Camera, TargetTexturesSizeTheViewAndCommandListsCopyAfterDrawing) {
  Engine engine;
  auto& owner = MakeCamera("Untagged", "Owner");
  auto& viewer = MakeCamera("Untagged", "Viewer");
  auto master = std::make_shared<RenderTexture>(64, 32, 24);
  auto copy = std::make_shared<RenderTexture>(32, 16, 24);
  owner.SetTargetTexture(master);
  viewer.SetTargetTexture(copy);
  EXPECT_EQ(owner.PixelWidth(), 64);
  EXPECT_EQ(owner.PixelHeight(), 32);
  owner.clearFlags = CameraClearFlags::SolidColor;
  owner.backgroundColor = {1, 0, 0, 1};
  viewer.clearFlags = CameraClearFlags::SolidColor;
  viewer.backgroundColor = {0, 0, 1, 1};
  viewer.depth = 1;  // draws after the owner

  auto blit = std::make_shared<CommandBuffer>();
  blit->name = "Blit skin to Viewer";
  blit->Blit(master, copy);
  viewer.AddCommandBuffer(CameraEvent::AfterEverything, blit);
  ASSERT_EQ(viewer.GetCommandBuffers(CameraEvent::AfterEverything).size(), 1u);
  engine.Tick(1.0 / 60);
  EXPECT_EQ(blit->ExecutionCount(), 1);
  // The viewer cleared to blue, then its list copied the owner's red over it.
  Color c = copy->GetPixel(5, 5);
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  EXPECT_FLOAT_EQ(c.b, 0.0f);

  viewer.RemoveCommandBuffer(CameraEvent::AfterEverything, blit);
  blit->Release();
  EXPECT_TRUE(blit->Commands().empty());
  engine.Tick(1.0 / 60);
  EXPECT_EQ(blit->ExecutionCount(), 1);
  EXPECT_FLOAT_EQ(copy->GetPixel(5, 5).b, 1.0f);
  EXPECT_EQ(viewer.CommandBufferCount(), 0);
}

TEST(RenderTextures, LayersTemporariesPixelsAndSprites) {
  Engine engine;
  // One render per item into its target, copied into the item's layer of an array.
  RenderTexture array(8, 8, 24, TextureDimension::Tex2DArray, 3);
  ASSERT_TRUE(array.Create());
  EXPECT_EQ(array.Layers(), 3);
  auto& camera = MakeCamera("Untagged", "Icons");
  camera.clearFlags = CameraClearFlags::SolidColor;
  const Color colours[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  for (int i = 0; i < 3; ++i) {
    auto target = std::make_shared<RenderTexture>(8, 8, 24);
    camera.SetTargetTexture(target);
    camera.backgroundColor = colours[i];
    camera.Render();
    ASSERT_TRUE(Graphics::CopyTexture(*target, 0, array, i));
  }
  // A sprite of layer 1: layer to temporary, read into a texture, then a sprite over it.
  auto temporary = RenderTexture::GetTemporary(8, 8);
  ASSERT_TRUE(Graphics::CopyTexture(array, 1, *temporary, 0));
  RenderTexture::SetActive(temporary);
  auto texture = std::make_shared<Texture2D>(8, 8);
  texture->ReadPixels(Rect(0, 0, 8, 8), 0, 0);
  texture->Apply();
  RenderTexture::SetActive(nullptr);
  RenderTexture::ReleaseTemporary(temporary);
  EXPECT_FALSE(temporary->IsCreated());
  EXPECT_FLOAT_EQ(texture->GetPixel(7, 7).g, 1.0f);
  EXPECT_FLOAT_EQ(texture->GetPixel(7, 7).r, 0.0f);
  texture->SetName("Icon carrot");
  auto sprite = Sprite::Create(texture, Rect(0, 0, 8, 8), {0.5f, 0.5f});
  EXPECT_EQ(Sprite::Find("Icon carrot"), sprite);
  EXPECT_FALSE(Graphics::CopyTexture(array, 3, *texture, 0)) << "no such layer";
  texture->Destroy();
  EXPECT_TRUE(texture->IsDestroyed());
  sprite.reset();
  EXPECT_EQ(Sprite::Find("Icon carrot"), nullptr);
}

// A clear to the colour the texture already holds may skip the pixels, so every way of changing
// them in between must make the next clear rewrite them.
TEST(RenderTextures, AClearToTheSameColourUndoesEveryWriteInBetween) {
  const Color blue{0, 0, 1, 1}, red{1, 0, 0, 1};
  RenderTexture source(4, 4, 0);
  ASSERT_TRUE(source.Create());
  source.Fill(red);
  RenderTexture::SetActive(std::make_shared<RenderTexture>(source));
  RenderTexture::Active()->Create();
  RenderTexture::Active()->Fill(red);
  struct Case {
    const char* name;
    void (*write)(RenderTexture& target, const RenderTexture& source);
  };
  const Case cases[] = {
      {"SetPixel", [](RenderTexture& t, const RenderTexture&) { t.SetPixel(1, 2, {1, 0, 0, 1}); }},
      {"raw bytes", [](RenderTexture& t, const RenderTexture&) { t.LayerData(0)[(2 * 4 + 1) * 4] = 255; }},
      {"Blit", [](RenderTexture& t, const RenderTexture& s) { Graphics::Blit(s, t); }},
      {"CopyTexture", [](RenderTexture& t, const RenderTexture& s) { Graphics::CopyTexture(s, 0, t, 0); }},
      {"one layer filled", [](RenderTexture& t, const RenderTexture&) { t.Fill({1, 0, 0, 1}, 0); }},
      {"released and made again", [](RenderTexture& t, const RenderTexture&) { t.Release(); t.Create(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RenderTexture target(4, 4, 0);
    ASSERT_TRUE(target.Create());
    target.Fill(blue);
    target.Fill(blue);
    c.write(target, source);
    const auto before = target.Version();
    target.Fill(blue);
    EXPECT_GT(target.Version(), before);
    EXPECT_FLOAT_EQ(target.GetPixel(1, 2).r, 0.0f);
    EXPECT_FLOAT_EQ(target.GetPixel(1, 2).b, 1.0f);
  }
  // The copy read back into a plain texture, then cleared.
  Texture2D read(4, 4);
  read.Fill(blue);
  read.ReadPixels(Rect(0, 0, 4, 4), 0, 0);
  read.Fill(blue);
  EXPECT_FLOAT_EQ(read.GetPixel(3, 3).b, 1.0f);
  EXPECT_FLOAT_EQ(read.GetPixel(3, 3).r, 0.0f);
  RenderTexture::SetActive(nullptr);
  // Layers of an array: a clear of every layer after one layer was changed.
  RenderTexture array(2, 2, 0, TextureDimension::Tex2DArray, 2);
  ASSERT_TRUE(array.Create());
  array.Fill(blue);
  array.Fill(red, 1);
  array.Fill(blue);
  EXPECT_FLOAT_EQ(array.GetPixel(0, 0, 1).b, 1.0f);
}

}  // namespace
}  // namespace platform::render
