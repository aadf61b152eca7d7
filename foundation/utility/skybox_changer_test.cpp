#include "foundation/utility/skybox_changer.h"

#include <gtest/gtest.h>

#include "platform/render/render_settings.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/testing/physics_fixture.h"

namespace Kordel::Script::Utility {
namespace {

class SkyboxChangerTest : public platform::physics::testing::PhysicsFixture {
 protected:
  // A floating ball that crosses the trigger at the origin within a second.
  void SendThrough(const std::string& tag) {
    auto& ball = platform::GameObject::Create(tag + " ball");
    ball.SetTag(tag);
    ball.GetTransform().SetPosition({-3, 0, 0});
    ball.AddComponent<platform::physics::SphereCollider>().SetRadius(0.5f);
    auto& body = ball.AddComponent<platform::physics::Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({6, 0, 0});
    Steps(50);
    platform::Object::DestroyNow(ball);
  }

  static std::shared_ptr<platform::render::Material> Named(const char* name) {
    auto material = std::make_shared<platform::render::Material>();
    material->SetName(name);
    return material;
  }
  std::shared_ptr<platform::render::Material> day = Named("Day");
  std::shared_ptr<platform::render::Material> night = Named("Night");
};

TEST_F(SkyboxChangerTest, OnlyThePlayerEnteringSwapsTheSkyForGood) {
  auto& scene = engine.ActiveScene();
  platform::render::RenderSettings::Of(scene).skybox = day;
  auto& zone = TriggerBox("Sky trigger", {0, 0, 0}, {2, 2, 2});
  zone.AddComponent<SkyboxChanger>().newSkybox = night;

  SendThrough("Bot");
  EXPECT_EQ(platform::render::RenderSettings::Of(scene).skybox, day);
  SendThrough("Player");
  EXPECT_EQ(platform::render::RenderSettings::Of(scene).skybox, night);
  platform::render::RenderSettings::Of(scene).skybox = day;
  Steps(10);  // leaving restores nothing, staying changes nothing
  EXPECT_EQ(platform::render::RenderSettings::Of(scene).skybox, day);
}

}  // namespace
}  // namespace Kordel::Script::Utility
