/*
 * Checks a mixer of float voices at four samples a second, so that each expected frame can be read
 * straight off the clip. Each case hands its voices to Sync, pulls frames through Mix and then
 * looks at VoiceCount, which shows whether a finished voice was dropped. The second test keeps one
 * mixer across several Sync calls, because the place it remembers between them is what is under
 * test.
 */
#include "app/window/sdl_audio_device.h"

#include <gtest/gtest.h>

namespace ascendo::window {
namespace {

std::shared_ptr<const std::vector<float>> Samples(std::vector<float> values) {
  return std::make_shared<const std::vector<float>>(std::move(values));
}

Voice MakeVoice(const void* source, std::shared_ptr<const std::vector<float>> samples, float gain = 1, bool loop = false) {
  Voice v;
  v.source = source;
  v.samples = std::move(samples);
  v.sampleRate = 4;  // four samples a second keeps the arithmetic readable
  v.gain = gain;
  v.loop = loop;
  return v;
}

// Fills the buffer with 99 first, so a frame that the mixer leaves unwritten fails the comparison
// instead of passing as silence.
std::vector<float> Mix(VoiceMixer& mixer, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames), 99.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(VoiceMixerTest, MixesEndsLoopsAndClamps) {
  int a = 0, b = 0;
  auto ramp = Samples({0.1f, 0.2f, 0.3f, 0.4f});
  struct Case {
    const char* what;
    std::vector<Voice> voices;
    std::vector<float> expected;
    std::size_t voicesLeft;
  };
  Voice half = MakeVoice(&a, ramp);
  // Half a second at four samples a second is sample 2, so the first frame out is 0.3.
  half.position = 0.5;
  Voice slow = MakeVoice(&a, ramp);
  // At half pitch six frames use up three of the four samples, so this voice is still there
  // afterwards.
  slow.pitch = 0.5f;
  const std::vector<Case> cases = {
      {"one voice plays out, then silence", {MakeVoice(&a, ramp)}, {0.1f, 0.2f, 0.3f, 0.4f, 0, 0}, 0},
      {"a loop wraps", {MakeVoice(&a, ramp, 1, true)}, {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f}, 1},
      {"starts where the source is", {half}, {0.3f, 0.4f, 0, 0, 0, 0}, 0},
      {"pitch stretches", {slow}, {0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f}, 1},
      {"voices add with their gain",
       {MakeVoice(&a, ramp, 0.5f), MakeVoice(&b, Samples({0.5f, 0.5f}))},
       {0.55f, 0.6f, 0.15f, 0.2f, 0, 0}, 0},
      {"the sum is clamped", {MakeVoice(&a, Samples({0.9f}), 1, true), MakeVoice(&b, Samples({0.9f}), 1, true)},
       {1, 1, 1, 1, 1, 1}, 2},
      {"clips without samples are silent", {MakeVoice(&a, nullptr), MakeVoice(&b, Samples({}))}, {0, 0, 0, 0, 0, 0}, 0},
  };
  for (const auto& c : cases) {
    VoiceMixer mixer(4);
    mixer.Sync(c.voices);
    auto out = Mix(mixer, 6);
    ASSERT_EQ(out.size(), c.expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], c.expected[i], 1e-5f) << c.what << " at " << i;
    EXPECT_EQ(mixer.VoiceCount(), c.voicesLeft) << c.what;
  }
}

// The mixer keeps its own place between frames unless the source jumped (a seek or a restart).
TEST(VoiceMixerTest, SyncKeepsThePlaceUnlessTheSourceJumped) {
  int a = 0;
  auto ramp = Samples({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f});
  VoiceMixer mixer(4);
  mixer.Sync({MakeVoice(&a, ramp)});
  Mix(mixer, 2);  // now at 0.5 s
  // 0.45 is only 0.05 s from the mixer's 0.5, so the next frame is still sample 2, 0.3.
  Voice behind = MakeVoice(&a, ramp);
  behind.position = 0.45;  // the engine's clock a little behind the sound card's
  mixer.Sync({behind});
  EXPECT_NEAR(Mix(mixer, 1)[0], 0.3f, 1e-6f);
  Voice seek = MakeVoice(&a, ramp);
  // The mixer is at 0.75 s by now; 1.5 s is beyond the tolerance, so it jumps to sample 6, 0.7.
  seek.position = 1.5;
  mixer.Sync({seek});
  EXPECT_NEAR(Mix(mixer, 1)[0], 0.7f, 1e-6f);
  // A source no longer playing is dropped at once.
  mixer.Sync({});
  EXPECT_EQ(mixer.VoiceCount(), 0u);
  EXPECT_EQ(Mix(mixer, 1)[0], 0.0f);
}

}  // namespace
}  // namespace ascendo::window
