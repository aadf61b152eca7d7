#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/render/line_renderer.h"

namespace platform::render {
namespace {

constexpr double kFrame = 0.05;

ParticleSystem& MakeSystem(const char* name, Transform* parent = nullptr, bool loop = false) {
  auto& object = GameObject::Create(name, parent);
  auto& system = object.AddComponent<ParticleSystem>();
  system.main.loop = loop;
  system.main.duration = 1;
  system.main.startLifetime = 0.5f;
  system.emission.rateOverTime = 20;
  return system;
}

TEST(ParticleSystem, AOneShotStopsAfterDurationPlusLifetime) {
  Engine engine;
  Random::InitState(7);
  auto& fx = MakeSystem("Hit");
  EXPECT_TRUE(fx.IsPlaying()) << "plays on awake";
  engine.AdvanceSeconds(0.5, kFrame);
  EXPECT_TRUE(fx.IsEmitting());
  EXPECT_GT(fx.ParticleCount(), 0);
  engine.AdvanceSeconds(0.6, kFrame);
  EXPECT_FALSE(fx.IsEmitting()) << "past its duration";
  EXPECT_TRUE(fx.IsPlaying()) << "its particles still live";
  engine.AdvanceSeconds(0.45, kFrame);
  EXPECT_FALSE(fx.IsPlaying());
  EXPECT_TRUE(fx.IsStopped());
  EXPECT_EQ(fx.ParticleCount(), 0);
  // At time scale 0 a scaled system holds still; an unscaled one goes on.
  fx.main.useUnscaledTime = true;
  auto& held = MakeSystem("Held");
  fx.Play();
  Time::SetTimeScale(0);
  engine.AdvanceSeconds(1.6, kFrame);
  EXPECT_TRUE(held.IsPlaying());
  EXPECT_FALSE(fx.IsPlaying());
}

TEST(ParticleSystem, StopClearPauseAndChildren) {
  Engine engine;
  auto& parent = MakeSystem("Aura", nullptr, true);
  auto& child = MakeSystem("Sparks", &parent.GetTransform(), true);
  engine.AdvanceSeconds(0.3, kFrame);
  ASSERT_GT(child.ParticleCount(), 0);

  parent.Stop(true, ParticleSystemStopBehavior::StopEmitting);
  EXPECT_FALSE(child.IsPlaying());
  EXPECT_FALSE(child.IsEmitting());
  EXPECT_TRUE(child.IsAlive()) << "particles fade out";
  int before = child.ParticleCount();
  engine.Tick(kFrame);
  EXPECT_LE(child.ParticleCount(), before) << "nothing new";
  engine.AdvanceSeconds(0.5, kFrame);
  EXPECT_FALSE(parent.IsAlive(true));

  parent.Play(false);
  engine.AdvanceSeconds(0.3, kFrame);
  EXPECT_TRUE(parent.IsPlaying());
  EXPECT_FALSE(child.IsPlaying()) << "only the parent was played";
  parent.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(parent.ParticleCount(), 0);
  EXPECT_TRUE(parent.IsStopped());

  parent.Play();
  engine.AdvanceSeconds(0.2, kFrame);
  parent.Pause();
  int paused = parent.ParticleCount();
  float time = parent.Time();
  engine.AdvanceSeconds(0.5, kFrame);
  EXPECT_TRUE(parent.IsPaused());
  EXPECT_EQ(parent.ParticleCount(), paused);
  EXPECT_FLOAT_EQ(parent.Time(), time);
  parent.Play();
  EXPECT_TRUE(parent.IsPlaying());
  parent.Restart();
  EXPECT_EQ(parent.ParticleCount(), 0);
  EXPECT_FLOAT_EQ(parent.Time(), 0.0f);
  EXPECT_TRUE(child.IsPlaying());

  // Deactivation stops and clears.
  parent.GetGameObject().SetActive(false);
  EXPECT_TRUE(child.IsStopped());
}

TEST(ParticleSystem, AStopActionDestroysTheFinishedEffect) {
  Engine engine;
  auto& fx = MakeSystem("FallFx");
  fx.main.stopAction = ParticleSystemStopAction::Destroy;
  Ref<GameObject> object(&fx.GetGameObject());
  engine.AdvanceSeconds(1.4, kFrame);
  EXPECT_TRUE(object);
  engine.AdvanceSeconds(0.2, kFrame);
  EXPECT_FALSE(object);
}

TEST(ParticleSystem, DrawsComeFromTheSeededService) {
  auto positions = [](std::uint32_t seed) {
    Engine engine;
    Random::InitState(seed);
    auto& fx = MakeSystem("Fx");
    engine.AdvanceSeconds(0.3, kFrame);
    std::vector<float> xs;
    for (const auto& p : fx.Particles()) xs.push_back(p.position.x);
    return xs;
  };
  EXPECT_EQ(positions(3), positions(3));
  EXPECT_NE(positions(3), positions(4));
}

TEST(TrailRenderer, KeepsRecentPositionsWhileEmitting) {
  Engine engine;
  auto& object = GameObject::Create("Car");
  auto& trail = object.AddComponent<TrailRenderer>();
  trail.time = 0.5f;
  trail.minVertexDistance = 0.5f;
  for (int i = 0; i < 10; ++i) {
    object.GetTransform().SetPosition({static_cast<float>(i), 0, 0});
    engine.Tick(kFrame);
  }
  EXPECT_EQ(trail.PositionCount(), 10);
  engine.AdvanceSeconds(0.3, kFrame);  // standing still: nothing new, the oldest fall away
  EXPECT_LT(trail.PositionCount(), 10);
  EXPECT_FLOAT_EQ(trail.GetPosition(trail.PositionCount() - 1).x, 9.0f);
  trail.emitting = false;
  object.GetTransform().SetPosition({20, 0, 0});
  engine.Tick(kFrame);
  EXPECT_NE(trail.GetPosition(trail.PositionCount() - 1).x, 20.0f);
  trail.Clear();
  EXPECT_EQ(trail.PositionCount(), 0);
}

}  // namespace
}  // namespace platform::render
