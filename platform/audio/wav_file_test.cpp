#include "platform/audio/wav_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/content/asset_database.h"
#include "platform/content/testing/content_test_types.h"
#include "platform/core/log.h"
#include "platform/testing/temp_folder.h"

namespace platform::audio {
namespace {

void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A PCM WAV file of 16-bit frames, `channels` samples per frame.
std::string Wav(int rate, int channels, const std::vector<std::int16_t>& samples, bool extraChunk = false) {
  std::string fmt, data, out;
  Put(fmt, 1, 2);
  Put(fmt, static_cast<std::uint32_t>(channels), 2);
  Put(fmt, static_cast<std::uint32_t>(rate), 4);
  Put(fmt, static_cast<std::uint32_t>(rate * channels * 2), 4);
  Put(fmt, static_cast<std::uint32_t>(channels * 2), 2);
  Put(fmt, 16, 2);
  for (auto s : samples) Put(data, static_cast<std::uint16_t>(s), 2);
  std::string body = "WAVE";
  body += "fmt ";
  Put(body, static_cast<std::uint32_t>(fmt.size()), 4);
  body += fmt;
  if (extraChunk) {  // an odd-sized chunk a reader must step over, pad byte included
    body += "LIST";
    Put(body, 3, 4);
    body += std::string("abc") + '\0';
  }
  body += "data";
  Put(body, static_cast<std::uint32_t>(data.size()), 4);
  body += data;
  out = "RIFF";
  Put(out, static_cast<std::uint32_t>(body.size()), 4);
  return out + body;
}

TEST(WavFile, ReadsPcmAndMixesChannelsDown) {
  WavSound sound;
  std::string error;
  ASSERT_TRUE(ParseWav(Wav(8000, 2, {16384, -16384, 32767, 32767, -32768, 0}, true), sound, error)) << error;
  EXPECT_EQ(sound.sampleRate, 8000);
  ASSERT_EQ(sound.mono.size(), 3u);
  EXPECT_FLOAT_EQ(sound.mono[0], 0.0f);
  EXPECT_NEAR(sound.mono[1], 1.0f, 1e-4);
  EXPECT_FLOAT_EQ(sound.mono[2], -0.5f);
  EXPECT_FLOAT_EQ(sound.Seconds(), 3.0f / 8000);
}

TEST(WavFile, RefusesWhatItCannotRead) {
  std::string compressed = Wav(8000, 1, {1, 2});
  compressed[20] = 2;  // format tag 2: ADPCM
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not a wave", "not a RIFF/WAVE file"},
      {compressed, "only 8-, 16- or 24-bit integer PCM is read"},
      {Wav(8000, 1, {1, 2}).substr(0, 46), "runs past the end of the file"},
  };
  for (const auto& [bytes, reason] : cases) {
    WavSound sound;
    std::string error;
    EXPECT_FALSE(ParseWav(bytes, sound, error));
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

// A clip asset plays for its file's length, with the file's samples for the window to sound.
TEST(WavFile, AClipAssetReadsItsFile) {
  RegisterAudioContentTypes();
  platform::testing::TempContent content;
  content.Write("Audio/Beep", R"({"$type": "Platform.Audio.AudioClip", "guid": "6d1f6c1e-2a4b-4c6d-8e0f-1a2b3c4d5e6f",
                                  "_file": "Audio/Beep.wav"})");
  content.Write("Audio/Lost", R"({"$type": "Platform.Audio.AudioClip", "guid": "6d1f6c1e-2a4b-4c6d-8e0f-1a2b3c4d5e70",
                                  "_file": "Audio/Missing.wav"})");
  const std::string file = (Content::Root() / "Audio" / "Beep.wav").string();
  platform::testing::WriteTestFile(file, Wav(100, 1, std::vector<std::int16_t>(250, 1000)));
  LogCapture capture(true);
  auto beep = Resources::Load<AudioClip>("Audio/Beep");
  ASSERT_NE(beep, nullptr);
  EXPECT_EQ(beep->name, "Beep");
  EXPECT_FLOAT_EQ(beep->length, 2.5f);
  EXPECT_EQ(beep->sampleRate, 100);
  ASSERT_TRUE(beep->samples);
  EXPECT_EQ(beep->samples->size(), 250u);
  auto lost = Resources::Load<AudioClip>("Audio/Lost");
  ASSERT_NE(lost, nullptr);
  EXPECT_EQ(lost->length, 0.0f);
  EXPECT_TRUE(capture.Contains("cannot open"));
}

}  // namespace
}  // namespace platform::audio
