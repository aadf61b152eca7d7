#include "platform/ui/ui_particle_effect.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace platform::ui {
namespace {

using Journal = std::vector<std::string>;

class UIParticleEffectTest : public ::testing::Test {
 protected:
  UIParticleEffectTest() {
    auto& target = GameObject::Create("Counter");
    target.GetTransform().SetPosition({100, 0, 0});
    effect = &GameObject::Create("Emitter").AddComponent<UIParticleEffect>();
    effect->attractor = &target.GetTransform();
    effect->count = 3;
    effect->emissionInterval = 0.125f;
    effect->travelTime = 0.5f;
    effect->onFirstParticleArrived.Add([this] { Note("first"); });
    eachToken = effect->onParticleArrived.Add([this](int i) { Note("each" + std::to_string(i)); });
    effect->onLastParticleArrived.Add([this] { Note("last"); });
  }
  void Note(const std::string& what) { journal.push_back(what + "@" + std::to_string(engine.GetTime().unscaledTime)); }
  static constexpr double kDt = 1.0 / 64;  // exact in binary

  Journal journal;
  Engine engine;
  UIParticleEffect* effect = nullptr;
  CallbackList<int>::Token eachToken{};
};

TEST_F(UIParticleEffectTest, ParticlesArriveAfterTheTravelTimeInEmissionOrder) {
  effect->Play();
  EXPECT_TRUE(effect->IsPlaying());
  EXPECT_FLOAT_EQ(effect->Duration(), 0.75f);
  engine.AdvanceSeconds(0.25, kDt);
  ASSERT_EQ(effect->Particles().size(), 3u);
  EXPECT_NEAR(effect->Particles()[0].position.x, 50, 1e-3f);  // half way, eased
  engine.AdvanceSeconds(0.75, kDt);
  EXPECT_EQ(journal, (Journal{"first@" + std::to_string(0.5), "each0@" + std::to_string(0.5),
                              "each1@" + std::to_string(0.625), "each2@" + std::to_string(0.75),
                              "last@" + std::to_string(0.75)}));
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_EQ(effect->Arrived(), 3);
}

TEST_F(UIParticleEffectTest, ChosenClockDecidesWhetherAPauseHoldsTheParticles) {
  struct Case {
    bool unscaled;
    float timeScale;
    int arrived;
  };
  for (Case c : {Case{false, 0, 0}, Case{true, 0, 3}, Case{false, 1, 3}}) {
    effect->useUnscaledTime = c.unscaled;
    Time::SetTimeScale(c.timeScale);
    effect->Play();
    engine.AdvanceSeconds(1, kDt);
    EXPECT_EQ(effect->Arrived(), c.arrived) << c.unscaled << " " << c.timeScale;
  }
}

TEST_F(UIParticleEffectTest, ForcedArrivalsRaiseTheEventsAtOnceAndRemovedListenersStayQuiet) {
  effect->onParticleArrived.Remove(eachToken);
  effect->Play();
  effect->ForceArrivals(1);
  EXPECT_EQ(journal, (Journal{"first@" + std::to_string(0.0)}));
  effect->ForceArrivals();
  EXPECT_EQ(journal.back(), "last@" + std::to_string(0.0));
  EXPECT_EQ(journal.size(), 2u);
  EXPECT_FALSE(effect->IsPlaying());
  journal.clear();
  effect->Play();
  effect->Stop();
  engine.AdvanceSeconds(1, kDt);
  EXPECT_TRUE(journal.empty());  // a stopped burst never arrives
}

TEST_F(UIParticleEffectTest, LoopModeKeepsEmittingUntilStoppedAndNeverEnds) {
  effect->loop = true;
  effect->attractor = nullptr;  // tap particles live where they were born
  effect->Play();
  engine.AdvanceSeconds(2, kDt);
  EXPECT_TRUE(effect->IsPlaying());
  EXPECT_EQ(effect->Emitted(), 17);  // one per 0.125 s, from 0 to 2 s
  EXPECT_EQ(effect->Arrived(), 13);
  EXPECT_TRUE(std::none_of(journal.begin(), journal.end(), [](const std::string& e) { return e.rfind("last", 0) == 0; }));
  effect->Stop();
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_TRUE(effect->Particles().empty());
}

}  // namespace
}  // namespace platform::ui
