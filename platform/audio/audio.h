#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/asset.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"

namespace platform::audio {

// A named clip of a known length, with its samples (mono float PCM at `sampleRate`) when it has
// any. As a content asset it names a 16-bit PCM WAV file under the content root in `_file`
// ("Audio/Music/MainMenuTheme.wav"), read when the asset loads; headless and in the window
// alike it plays for the file's length, and the window's device sounds its samples.
class AudioClip : public ConfigAsset {
 public:
  std::string name;
  float length = 0;  // seconds
  int sampleRate = 0;
  std::shared_ptr<const std::vector<float>> samples;

  // Scene data: the WAV file, relative to the content root.
  std::string _file;

  void OnFieldsRead(std::vector<std::string>& errors) override;
  // Reads a WAV file into the clip; false with the reason in `error`.
  bool LoadWav(const std::string& path, std::string& error);
};

// A mixer with exposed float parameters in dB ("MasterVolume": +5 on, -80 off) and named groups.
class AudioMixer {
 public:
  explicit AudioMixer(std::string name = "Mixer") : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  void ExposeParameter(const std::string& name, float initialDb = 0);
  // False when the parameter is not exposed.
  bool SetFloat(const std::string& name, float valueDb);
  bool GetFloat(const std::string& name, float& valueDb) const;
  void AddGroup(const std::string& group) { groups_.push_back(group); }
  const std::vector<std::string>& Groups() const { return groups_; }
  // Linear gain of the exposed "MasterVolume", 1 when absent.
  float MasterGain() const;

 private:
  std::string name_;
  std::map<std::string, float> parameters_;
  std::vector<std::string> groups_;
};

enum class PlayState { Stopped, Playing, Paused, Ended };

// One playing voice. Playback advances on unscaled time; a clip that ends by itself reads
// not playing, position at its length and state Ended, which tells it from paused and stopped.
class AudioSource : public Behaviour {
 public:
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  // Resumes a paused clip; starts a stopped or ended one from the start.
  void Play();
  void Pause();
  void UnPause();
  // Back to position 0.
  void Stop();
  bool IsPlaying() const { return state_ == PlayState::Playing; }
  PlayState State() const { return state_; }
  float Time() const { return position_; }
  void SetTime(float seconds);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  float Volume() const { return volume_; }
  void SetVolume(float volume) { volume_ = volume; }
  bool Mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  const std::string& OutputGroup() const { return outputGroup_; }
  void SetOutputGroup(std::string group) { outputGroup_ = std::move(group); }
  std::shared_ptr<AudioMixer> Mixer() const { return mixer_; }
  void SetMixer(std::shared_ptr<AudioMixer> mixer) { mixer_ = std::move(mixer); }

  // Advances playback; called by the audio system once a frame, or by tests.
  void Advance(float seconds);
  // Test hook: the clip reaches its end now.
  void FinishClip();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterAudioContentTypes();
  std::shared_ptr<const AudioClip> clip_;
  std::shared_ptr<AudioMixer> mixer_;
  PlayState state_ = PlayState::Stopped;
  float position_ = 0;
  bool loop_ = false;
  float pitch_ = 1;
  float volume_ = 1;
  bool mute_ = false;
  std::string outputGroup_ = "Master";
};

// Where sound goes: nowhere headless; the desktop host installs one that plays through SDL.
class IAudioDevice {
 public:
  virtual ~IAudioDevice() = default;
  virtual void Render(const std::vector<AudioSource*>& playing) = 0;
};

// Advances every enabled source after the frame's late phase and hands the playing ones to
// the device.
class AudioSystem : public EngineSubsystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;
  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void SetDevice(std::shared_ptr<IAudioDevice> device) { device_ = std::move(device); }
  const std::vector<AudioSource*>& Sources() const { return sources_; }

 private:
  void Tick();
  Engine& engine_;
  Engine::HandlerId handler_;
  std::vector<AudioSource*> sources_;
  std::shared_ptr<IAudioDevice> device_;
};

// The clip asset and the audio source component, for content files.
void RegisterAudioContentTypes();

}  // namespace platform::audio
