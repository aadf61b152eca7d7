#include "platform/audio/audio.h"

#include <gtest/gtest.h>

namespace platform::audio {
namespace {

class AudioTest : public ::testing::Test {
 protected:
  Engine engine;
  AudioSource& source = GameObject::Create("Music").AddComponent<AudioSource>();
  std::shared_ptr<AudioClip> clip = [] {
    auto c = std::make_shared<AudioClip>();
    c->name = "theme";
    c->length = 2.0f;
    return c;
  }();
};

TEST_F(AudioTest, AnEndedClipReadsEndedNotPausedOrStopped) {
  source.SetClip(clip);
  source.Play();
  Time::SetTimeScale(0);  // playback runs on unscaled time
  engine.AdvanceSeconds(1.0, 0.1);
  EXPECT_TRUE(source.IsPlaying());
  source.Pause();
  engine.AdvanceSeconds(5.0, 0.1);
  EXPECT_EQ(source.State(), PlayState::Paused);
  EXPECT_NEAR(source.Time(), 1.0f, 1e-3);
  source.Play();  // resumes where it paused
  engine.AdvanceSeconds(1.5, 0.1);
  EXPECT_EQ(source.State(), PlayState::Ended);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_GE(source.Time(), clip->length);
  source.Play();  // an ended clip starts over
  EXPECT_EQ(source.Time(), 0.0f);
  source.Stop();
  EXPECT_EQ(source.State(), PlayState::Stopped);
  EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioTest, LoopingClipWrapsAndNeverEnds) {
  source.SetClip(clip);
  source.SetLoop(true);
  source.Play();
  engine.AdvanceSeconds(5.0, 0.1);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 1.0f, 0.11f);
}

TEST(AudioMixer, ExposedParametersOnly) {
  AudioMixer mixer;
  mixer.ExposeParameter("MasterVolume", 0);
  EXPECT_TRUE(mixer.SetFloat("MasterVolume", -80));
  EXPECT_FALSE(mixer.SetFloat("Missing", 1));
  float db = 0;
  ASSERT_TRUE(mixer.GetFloat("MasterVolume", db));
  EXPECT_EQ(db, -80);
  EXPECT_EQ(mixer.MasterGain(), 0.0f);
}

}  // namespace
}  // namespace platform::audio
