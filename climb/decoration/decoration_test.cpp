/*
 * Runs each decoration in a small built scene and checks what it leaves behind: shaders and
 * colours, active flags, shared meshes, projector values, live particles and vibration pulses.
 * Each test creates its objects, sets the component's public fields and only then advances time
 * with Steps or Seconds, because Start reads those fields. CopySkin and SetLights are called
 * directly instead. Swaps and expiries are timed, so the waits are chosen to land just past an
 * interval.
 */
#include "climb/decoration/decoration.h"

#include <gtest/gtest.h>

#include "climb/testing/climb_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/sdk/vibration.h"

namespace climb::testing {
namespace {

namespace Dec = Kordel::Script::Core::Ascendo::Decoration;
using platform::Color;
using platform::Ref;
using platform::render::Material;
using platform::render::MeshRenderer;
using platform::render::Shader;

// Shared helpers for the tests that look at materials: Body builds a renderer whose material slots
// can be told apart, and ShaderOf names the shader a slot currently shows.
class DecorationTest : public ClimbFixture {
 protected:
  // A renderer with `count` materials, each of its own colour.
  MeshRenderer& Body(GameObject& go, int count) {
    auto& renderer = go.AddComponent<MeshRenderer>();
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < count; ++i) {
      auto m = std::make_shared<Material>(Shader::Find("Standard"));
      // Red grows with the index, so slot 2 gets (0.2, 0.2, 0.3) and a colour restored from the
      // wrong slot would be noticed.
      m->color = Color(0.1f * static_cast<float>(i), 0.2f, 0.3f, 1);
      materials.push_back(m);
    }
    renderer.SetSharedMaterials(materials);
    return renderer;
  }
  static const std::string& ShaderOf(MeshRenderer& r, int i) {
    return r.GetMaterials()[static_cast<std::size_t>(i)]->ShaderName();
  }
};

TEST_F(DecorationTest, BuildingLightsGlowInTheirColourAndGoBackToTheColourTheyHadAtStart) {
  auto& go = GameObject::Create("House");
  auto& body = Body(go, 3);
  auto& lights = go.AddComponent<Dec::BuildingLights>();
  lights.windowMaterialIndex = 2;
  lights.lightColor = Color(1, 1, 0, 1);
  lights.areLightsOn = true;
  // Copied before the first step, since Start already paints the window in the light colour.
  const Color start = body.GetMaterials()[2]->color;
  Steps(1);
  EXPECT_EQ(ShaderOf(body, 2), "Unlit/Color");
  EXPECT_EQ(body.GetMaterials()[2]->color, Color(1, 1, 0, 1));
  lights.SetLights(false);
  EXPECT_EQ(ShaderOf(body, 2), "Standard");
  EXPECT_EQ(body.GetMaterials()[2]->color, start);
  EXPECT_EQ(ShaderOf(body, 0), "Standard");  // the other materials are left alone
}

TEST_F(DecorationTest, ASirenSwapsItsLampsEveryIntervalOnlyWhileOn) {
  auto& go = GameObject::Create("PoliceCar");
  auto& body = Body(go, 5);
  auto& blue = GameObject::Create("Blue");
  auto& red = GameObject::Create("Red");
  auto& siren = go.AddComponent<Dec::PoliceSiren>();
  siren.blueLight = Ref<GameObject>(&blue);
  siren.redLight = Ref<GameObject>(&red);
  siren.colorInterval = 0.5f;
  // Four full intervals pass with the siren off; the lamps and both light objects must stay as
  // they were created.
  Seconds(2);
  EXPECT_EQ(ShaderOf(body, 3), "Standard");
  EXPECT_TRUE(blue.ActiveSelf());
  EXPECT_TRUE(red.ActiveSelf());
  siren.isSirenOn = true;
  std::vector<std::string> lampA;
  for (int i = 0; i < 4; ++i) {
    // Slightly longer than the 0.5 s interval, so each pass crosses one swap; after four passes
    // 2.08 s have gone by, still short of a fifth.
    Seconds(0.52);
    lampA.push_back(ShaderOf(body, 3));
    EXPECT_NE(ShaderOf(body, 3), ShaderOf(body, 4));
    // The blue object goes with slot 3 and the red one with slot 4, so exactly one pair is lit
    // after each swap.
    EXPECT_EQ(blue.ActiveSelf(), ShaderOf(body, 3) == "Unlit/Color");
    EXPECT_EQ(red.ActiveSelf(), !blue.ActiveSelf());
  }
  EXPECT_EQ(lampA, (std::vector<std::string>{"Unlit/Color", "Standard", "Unlit/Color", "Standard"}));
}

TEST_F(DecorationTest, CopyingASkinStopsAtTheFirstPartTheOtherRigLacks) {
  auto& from = GameObject::Create("From");
  auto& to = GameObject::Create("To");
  auto& skins = from.AddComponent<Dec::CharacterSkinSwicther>();
  skins.targetSkinRoot = Ref<GameObject>(&to);
  std::vector<platform::render::SkinnedMeshRenderer*> targets;
  for (const char* name : {"Body", "Hat", "Shoes"}) {
    auto& part = GameObject::Create(name, &from.GetTransform());
    auto& source = part.AddComponent<platform::render::SkinnedMeshRenderer>();
    source.SetSharedMesh(std::make_shared<platform::render::Mesh>());
    skins.targetSkins.emplace_back(&source);
    // The hat stays in targetSkins but gets no counterpart, which makes targets[1] the shoes
    // rather than the hat.
    if (std::string(name) == "Hat") continue;  // the other rig has no hat
    targets.push_back(&GameObject::Create(name, &to.GetTransform()).AddComponent<platform::render::SkinnedMeshRenderer>());
  }
  skins.CopySkin();
  EXPECT_EQ(targets[0]->SharedMesh(), skins.targetSkins[0]->SharedMesh());
  // A null mesh here shows that copying ended at the hat; merely skipping it would have filled the
  // shoes.
  EXPECT_EQ(targets[1]->SharedMesh(), nullptr);  // after the missing hat
}

TEST_F(DecorationTest, TheBlobShadowShrinksWithHeightAndHidesWithoutGround) {
  auto& ground = GameObject::Create("Ground");
  // With a height of 1 centred at -0.5, the top of the box lies at y = 0, so a character's y is
  // also its distance to the ground.
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<platform::physics::BoxCollider>().SetSize({10, 1, 10});
  auto& go = GameObject::Create("Character");
  auto& projector = GameObject::Create("Shadow", &go.GetTransform()).AddComponent<Dec::ShadowProjector>();
  auto& shadow = go.AddComponent<Dec::CharacterShadowController>();
  shadow._projector = Ref<Dec::ShadowProjector>(&projector);
  struct Case {
    float height;
    bool shown;
    float farClip, size;
  };
  // Where ground is found, the far clip is the height plus 0.5 and the size is 1 divided by that:
  // 2 gives 2.5 and 0.4. A height of 8 is beyond the linecast distance of 5, so the shadow hides.
  // The row before left a far clip of 1, so the 5 must have been written again; the last size is
  // never compared.
  for (const Case& c : {Case{2, true, 2.5f, 0.4f}, Case{0.5f, true, 1.0f, 1.0f}, Case{8, false, 5, 0}}) {
    go.GetTransform().SetPosition({0, c.height, 0});
    Steps(1);
    EXPECT_EQ(projector.Enabled(), c.shown) << c.height;
    EXPECT_NEAR(projector.farClipPlane, c.farClip, 1e-4f) << c.height;
    if (c.shown) {
      EXPECT_NEAR(projector.orthographicSize, c.size, 1e-4f) << c.height;
    }
  }
}

// A damaging object's hits: one particle per member at a time, raised above the hit, gone after
// the interval; only the player's hits pulse the device; what is no member plays nothing.
TEST_F(DecorationTest, HitParticlesPlayOncePerMemberAtATime) {
  platform::render::RegisterRenderContentTypes();
  platform::sdk::VibrationStandIn vibration;
  platform::sdk::SetVibration(&vibration);
  auto& hazard = GameObject::Create("Hazard").AddComponent<Pelorn::qCharacterController::qObjectDamage>();
  auto& effect = hazard.GetGameObject().AddComponent<Dec::EffectOnHitQDamageObject>();
  effect._objectDamage = Ref<Pelorn::qCharacterController::qObjectDamage>(&hazard);
  // playOnAwake is false in the template, so a playing particle further down proves that the
  // effect started it.
  effect._particleSystem = platform::AssetRef<platform::Template>(std::make_shared<platform::Template>(
      "Hit", "Hit.json", "",
      platform::Json::parse(R"({"objects": [{"id": 1, "name": "HitFx", "components": [
          {"type": "Platform.Render.ParticleSystem", "fields": {"main": {"playOnAwake": false}}}]}]})")));
  auto& player = Member("Player", true, {0, 0, 0});
  // A child without a member of its own: a hit on it has to be traced up to the player.
  auto& bone = GameObject::Create("Bone", &player.GetGameObject().GetTransform());
  auto& bot = Member("Bot", false, {5, 0, 0});
  auto& crate = GameObject::Create("Crate");
  // Lets Start run, so the effect is listening before the first hit is sent.
  Steps(1);
  // Raises the damage event directly, with no collision involved, so receiver and position are
  // exactly those given.
  auto hit = [&](GameObject& receiver, Vector3 at) {
    Pelorn::qCharacterController::qDamage damage(10);
    damage.receiver = Ref<platform::Transform>(&receiver.GetTransform());
    damage.hitPosition = at;
    hazard.onSendDamage.Invoke(damage);
  };
  auto particles = [&] { return engine.FindObjectsOfType<platform::render::ParticleSystem>(); };

  hit(bone, {0, 0.5f, 1});
  ASSERT_EQ(effect.Particles().size(), 1u);
  auto* fx = effect.Particles()[0].ParticleSystem.Get();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(effect.Particles()[0].Receiver, &player);
  // The hit height of 0.5 plus the default _offsetY of 1 gives 1.5.
  EXPECT_EQ(fx->GetTransform().Position(), (Vector3{0, 1.5f, 1}));
  EXPECT_TRUE(fx->GetComponent<platform::render::ParticleSystem>()->IsPlaying());
  EXPECT_EQ(vibration.Pulses().size(), 1u);

  Seconds(0.2);
  hit(player.GetGameObject(), {0, 0, 0});  // the player's particle still plays
  hit(crate, {0, 0, 0});
  hit(bot.GetGameObject(), {5, 0, 0});
  // One entry each for the player and the bot; the repeated hit on the player and the hit on the
  // crate add none.
  EXPECT_EQ(effect.Particles().size(), 2u);
  EXPECT_EQ(particles().size(), 2u);
  EXPECT_EQ(vibration.Pulses().size(), 1u) << "a bot's hit does not pulse";

  // The player's particle is now 0.45 s old and gone, while the bot's is 0.25 s old and still
  // there.
  Seconds(0.25);  // the first particle's 0.4 s are over
  EXPECT_EQ(particles().size(), 1u);
  // With the old particle expired, the player can get a new one, and the device pulses a second
  // time.
  hit(player.GetGameObject(), {0, 0, 0});
  EXPECT_EQ(effect.Particles().size(), 2u);
  EXPECT_EQ(vibration.Pulses().size(), 2u);
  Seconds(0.5);
  EXPECT_TRUE(effect.Particles().empty());
  EXPECT_TRUE(particles().empty());
  platform::sdk::SetVibration(nullptr);
}

}  // namespace
}  // namespace climb::testing
