#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "foundation/account/account_data_controller.h"
#include "foundation/save/testing/save_test_fixture.h"
#include "foundation/sound/media_player.h"
#include "foundation/sound/scene_sound_manager.h"
#include "foundation/sound/sound_manager.h"
#include "foundation/sound/sound_manager_installer.h"
#include "foundation/sound/sound_types.h"
#include "platform/content/asset_database.h"
#include "platform/di/container_builder.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace Kordel::Script::Core::Sounds {
namespace {

using MediaPlayers::MediaPlayer;
using platform::audio::AudioClip;
using platform::audio::AudioMixer;
using platform::audio::AudioSource;
using platform::audio::PlayState;

std::shared_ptr<AudioClip> Clip(const char* name, float length) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->length = length;
  return clip;
}

class SoundTest : public KV::Lumo::SaveSystem::testing::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    platform::Random::InitState(11);
    mixer->ExposeParameter("MasterVolume", 0);
    account.Load();
  }

  // A manager as the bootstrap scene makes it: built, injected, then woken and created.
  SoundManager& MakeManager(std::shared_ptr<SoundConfig> soundConfig, Data::AccountDataController& owner) {
    SoundManager* made = nullptr;
    platform::GameObject* object = nullptr;
    {
      platform::Engine::BuildScope scope(engine, &engine.ActiveScene());
      object = &platform::GameObject::Create("SoundManager");
      object->AddComponent<AudioSource>();
      made = &object->AddComponent<SoundManager>();
      made->SetSoundConfig(std::move(soundConfig));
      made->SetAudioMixer(mixer);
      made->Construct(owner);
    }
    engine.RunLifecycle(*object);
    made->Create();
    return *made;
  }
  SoundManager& MakeManager() { return MakeManager(config, account); }

  float MasterDb() const {
    float db = 0;
    EXPECT_TRUE(mixer->GetFloat("MasterVolume", db));
    return db;
  }

  // Lets the playing track run out and gives the watch the frames it needs to notice.
  void EndTrack(SoundManager& manager) {
    manager.Source()->FinishClip();
    engine.AdvanceFrames(2);
  }

  std::shared_ptr<AudioMixer> mixer = std::make_shared<AudioMixer>("Game");
  std::shared_ptr<AudioClip> theme = Clip("theme", 4), track = Clip("track", 3), track1 = Clip("track1", 2),
                             track2 = Clip("track2", 5);
  std::shared_ptr<SoundConfig> config = std::make_shared<SoundConfig>(std::vector<SoundConfigItem>{
      {SoundType::MainMenu, theme},
      {SoundType::GamePlay, track},
      {SoundType::GamePlay1, track1},
      {SoundType::GamePlay2, track2},
  });
  platform::LogCapture logs{true};
  Data::AccountDataController account;
  platform::Engine engine;
};

TEST_F(SoundTest, SetSoundOfTheCurrentTypeLeavesTheTrackPlaying) {
  auto& manager = MakeManager();
  EXPECT_EQ(manager.CurrentSoundType(), SoundType::None);
  manager.SetSound(SoundType::MainMenu);
  engine.AdvanceSeconds(1.0, 0.1);
  const float position = manager.Source()->Time();
  EXPECT_GT(position, 0.5f);
  manager.SetSound(SoundType::MainMenu);
  EXPECT_TRUE(manager.Source()->IsPlaying());
  EXPECT_EQ(manager.Source()->Time(), position);
  EXPECT_EQ(manager.Source()->Clip(), theme);
}

TEST_F(SoundTest, TypeWithoutClipSilencesTheMusicAndKeepsTheType) {
  config->_soundConfigItems.pop_back();  // no GamePlay2
  auto& manager = MakeManager();
  int completed = 0;
  manager.OnSoundComplete().Add([&](SoundType) { ++completed; });
  manager.SetSound(SoundType::MainMenu);
  manager.SetSound(SoundType::GamePlay2);
  EXPECT_EQ(manager.Source()->State(), PlayState::Stopped);
  EXPECT_EQ(manager.CurrentSoundType(), SoundType::MainMenu);
  engine.AdvanceSeconds(10.0, 0.1);
  EXPECT_EQ(completed, 0);
  manager.PlaySound();  // the stop left no watch behind, so the theme can sound again
  EXPECT_TRUE(manager.Source()->IsPlaying());
}

TEST_F(SoundTest, TypeListedTwiceKeepsItsFirstClip) {
  config->_soundConfigItems.push_back({SoundType::MainMenu, track2});
  auto& manager = MakeManager();
  manager.SetSound(SoundType::MainMenu);
  EXPECT_EQ(manager.Source()->Clip(), theme);
  EXPECT_EQ(logs.Count(platform::LogLevel::Warning), 1u);
}

TEST_F(SoundTest, TrackEndIsReportedOnceWithItsType) {
  auto& manager = MakeManager();
  std::vector<SoundType> ends;
  manager.OnSoundComplete().Add([&](SoundType type) { ends.push_back(type); });
  manager.SetSound(SoundType::GamePlay1);
  engine.AdvanceSeconds(1.5, 0.1);
  EXPECT_TRUE(ends.empty());
  engine.AdvanceSeconds(1.0, 0.1);  // the 2 s clip has run out
  EXPECT_EQ(ends, std::vector<SoundType>{SoundType::GamePlay1});
  EXPECT_FALSE(manager.IsWatching());
  engine.AdvanceSeconds(3.0, 0.1);
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(SoundTest, ClipMissingOnTheSourceWarnsAndEndsOnTheNextFrame) {
  config->_soundConfigItems[1]._audioClip = {};  // GamePlay listed without a clip
  auto& manager = MakeManager();
  std::vector<SoundType> ends;
  manager.OnSoundComplete().Add([&](SoundType type) { ends.push_back(type); });
  manager.SetSound(SoundType::GamePlay);
  EXPECT_TRUE(ends.empty());
  engine.AdvanceFrames(1);
  EXPECT_EQ(ends, std::vector<SoundType>{SoundType::GamePlay});
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "Audio clip for sound type GamePlay is not set."));
}

TEST_F(SoundTest, PlaylistNeverRepeatsTheTrackThatJustEnded) {
  auto& manager = MakeManager();
  auto playlist = std::make_shared<std::vector<SoundType>>(
      std::vector<SoundType>{SoundType::GamePlay, SoundType::GamePlay1, SoundType::GamePlay2});
  MediaPlayer player(manager, playlist);
  manager.SetLoopSound(true);
  player.Play();
  EXPECT_FALSE(manager.Source()->Loop());
  EXPECT_NE(manager.CurrentSoundType(), SoundType::MainMenu);
  // Added after the player: sees what the player chose for each end.
  struct End {
    SoundType ended, next;
    bool playing;
  };
  std::vector<End> ends;
  manager.OnSoundComplete().Add([&](SoundType type) {
    ends.push_back({type, manager.CurrentSoundType(), manager.Source()->IsPlaying()});
  });
  // Real playback rather than forced ends: the clips differ in length.
  engine.AdvanceSeconds(200.0, 0.1);
  ASSERT_GE(ends.size(), 50u);
  std::set<SoundType> heard;
  for (std::size_t i = 0; i < ends.size(); ++i) {
    ASSERT_NE(ends[i].next, ends[i].ended) << "end " << i;
    ASSERT_TRUE(ends[i].playing) << "end " << i;
    if (i > 0) {
      ASSERT_EQ(ends[i].ended, ends[i - 1].next) << "end " << i;
    }
    heard.insert(ends[i].next);
  }
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(playlist->size(), 3u);  // shuffled in place, nothing lost
}

TEST_F(SoundTest, OneTrackPlaylistPlaysItsTrackAgain) {
  auto& manager = MakeManager();
  MediaPlayer player(manager, std::make_shared<std::vector<SoundType>>(std::vector<SoundType>{SoundType::GamePlay1}));
  player.Play();
  std::vector<float> restartedAt;
  manager.OnSoundComplete().Add([&](SoundType) {
    EXPECT_TRUE(manager.Source()->IsPlaying());
    restartedAt.push_back(manager.Source()->Time());
  });
  engine.AdvanceSeconds(7.0, 0.1);  // three runs of the 2 s clip
  EXPECT_EQ(restartedAt, (std::vector<float>{0, 0, 0}));
  EXPECT_TRUE(manager.Source()->IsPlaying());
  EXPECT_EQ(manager.CurrentSoundType(), SoundType::GamePlay1);
}

TEST_F(SoundTest, NewPlaylistOverTheTypeThatLastPlayedMakesItSound) {
  auto& manager = MakeManager();
  auto gamePlay = std::make_shared<std::vector<SoundType>>(std::vector<SoundType>{SoundType::GamePlay});
  MediaPlayer first(manager, gamePlay);
  first.Play();
  first.Clear();  // the session ends; its track plays out with nobody following
  engine.AdvanceSeconds(1.0, 0.1);
  MediaPlayer stillPlaying(manager, gamePlay);
  stillPlaying.Play();  // the track plays on where it is
  EXPECT_GT(manager.Source()->Time(), 0.5f);
  stillPlaying.Clear();
  engine.AdvanceSeconds(3.0, 0.1);
  EXPECT_FALSE(manager.Source()->IsPlaying());

  MediaPlayer next(manager, gamePlay);
  next.Play();
  EXPECT_TRUE(manager.Source()->IsPlaying());
  EXPECT_EQ(manager.Source()->Time(), 0.0f);
  engine.AdvanceSeconds(3.2, 0.1);
  EXPECT_TRUE(manager.Source()->IsPlaying());  // and the new playlist follows its end
}

TEST_F(SoundTest, EmptyPlaylistStartsTheThemeAndWarnsAtItsEnd) {
  auto& manager = MakeManager();
  MediaPlayer player(manager, std::make_shared<std::vector<SoundType>>());
  player.Play();
  EXPECT_EQ(manager.CurrentSoundType(), SoundType::MainMenu);
  EndTrack(manager);
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Warning, "No sound available to play."));
  EXPECT_FALSE(manager.Source()->IsPlaying());
}

TEST_F(SoundTest, ClipLessTypesInAPlaylistAreSkippedFrameByFrame) {
  config->_soundConfigItems[1]._audioClip = {};
  config->_soundConfigItems[2]._audioClip = {};
  auto& manager = MakeManager();
  // Only clip-less types: each is given up on the next frame, never inside the call that chose it.
  MediaPlayer silent(manager, std::make_shared<std::vector<SoundType>>(
                                  std::vector<SoundType>{SoundType::GamePlay, SoundType::GamePlay1}));
  silent.Play();
  engine.AdvanceFrames(5);
  EXPECT_EQ(logs.Count(platform::LogLevel::Warning), 5u);
  silent.Clear();
  engine.AdvanceFrames(1);  // the last watch reports to nobody
  engine.AdvanceFrames(3);
  EXPECT_EQ(logs.Count(platform::LogLevel::Warning), 6u);

  // With a real clip among them the playlist reaches it and plays.
  MediaPlayer mixed(manager, std::make_shared<std::vector<SoundType>>(std::vector<SoundType>{
                                 SoundType::GamePlay, SoundType::GamePlay1, SoundType::GamePlay2}));
  mixed.Play();
  engine.AdvanceFrames(20);
  EXPECT_EQ(manager.CurrentSoundType(), SoundType::GamePlay2);
  EXPECT_TRUE(manager.Source()->IsPlaying());
}

TEST_F(SoundTest, ClearedPlayerNoLongerFollowsTrackEnds) {
  auto& manager = MakeManager();
  {
    MediaPlayer gone(manager, std::make_shared<std::vector<SoundType>>(
                                  std::vector<SoundType>{SoundType::GamePlay, SoundType::GamePlay1}));
    gone.Play();
  }  // destroyed without Clear: its handler must do nothing
  MediaPlayer player(manager, std::make_shared<std::vector<SoundType>>(
                                  std::vector<SoundType>{SoundType::GamePlay, SoundType::GamePlay1}));
  player.Play();
  player.Clear();
  const SoundType playing = manager.CurrentSoundType();
  EndTrack(manager);
  EXPECT_EQ(manager.CurrentSoundType(), playing);
  EXPECT_FALSE(manager.Source()->IsPlaying());
}

TEST_F(SoundTest, SoundSettingDrivesTheMasterVolumeAndSurvivesARestart) {
  auto& manager = MakeManager();
  engine.AdvanceFrames(1);  // Start applies the saved setting
  EXPECT_EQ(MasterDb(), 5.0f);
  manager.EnableSound(false);
  EXPECT_EQ(MasterDb(), -80.0f);
  EXPECT_FALSE(manager.IsSoundEnabled());

  // Next run: a new controller over the same files and a fresh manager.
  mixer->SetFloat("MasterVolume", 0);
  Data::AccountDataController nextRun;
  nextRun.Load();
  MakeManager(config, nextRun);
  engine.AdvanceFrames(1);
  EXPECT_EQ(MasterDb(), -80.0f);
  EXPECT_FALSE(nextRun.IsSoundOn());

  manager.EnableSound(true);
  EXPECT_EQ(MasterDb(), 5.0f);
}

TEST_F(SoundTest, AdPausesTheTrackAndLetsItPlayOn) {
  auto& manager = MakeManager();
  MediaPlayer player(manager, std::make_shared<std::vector<SoundType>>(
                                  std::vector<SoundType>{SoundType::GamePlay, SoundType::GamePlay2}));
  player.Play();
  const SoundType first = manager.CurrentSoundType();
  const float length = manager.Source()->Clip()->length;
  engine.AdvanceSeconds(1.0, 0.1);

  manager.PauseSound();  // the ad opens
  const float heldAt = manager.Source()->Time();
  engine.AdvanceSeconds(30.0, 0.1);
  EXPECT_EQ(manager.Source()->State(), PlayState::Paused);
  EXPECT_EQ(manager.Source()->Time(), heldAt);
  EXPECT_EQ(manager.CurrentSoundType(), first);

  manager.PlaySound();  // the ad closes
  manager.PlaySound();  // a second close while watched does nothing
  EXPECT_TRUE(manager.Source()->IsPlaying());
  EXPECT_EQ(manager.Source()->Time(), heldAt);
  engine.AdvanceSeconds(length - heldAt + 0.2, 0.1);
  EXPECT_NE(manager.CurrentSoundType(), first);  // the playlist still moved on
}

TEST_F(SoundTest, StoppedTrackCanBePlayedAgainAndStillEnds) {
  auto& manager = MakeManager();
  std::vector<SoundType> ends;
  manager.OnSoundComplete().Add([&](SoundType type) { ends.push_back(type); });
  manager.SetSound(SoundType::GamePlay1);
  engine.AdvanceSeconds(1.0, 0.1);
  manager.StopSound();
  EXPECT_FALSE(manager.IsWatching());
  engine.AdvanceSeconds(5.0, 0.1);
  EXPECT_TRUE(ends.empty());
  manager.PlaySound();
  EXPECT_TRUE(manager.Source()->IsPlaying());
  engine.AdvanceSeconds(2.3, 0.1);
  EXPECT_EQ(ends, std::vector<SoundType>{SoundType::GamePlay1});
}

TEST_F(SoundTest, InstallerMakesTheManagerUnderItsParentAndBindsIt) {
  account.SetIsSoundOn(false);
  auto& keep = platform::GameObject::Create("DontDestroyOnLoad");
  auto& installer = platform::GameObject::Create("Installer").AddComponent<SoundManagerInstaller>();
  installer.SetDontDestroyOnLoad(&keep.GetTransform());
  installer.SetTemplate([&](platform::Transform* parent) -> SoundManager& {
    auto& object = platform::GameObject::Create("SoundManager", parent);
    auto& made = object.AddComponent<SoundManager>();
    made.SetSoundConfig(config);
    made.SetAudioMixer(mixer);
    return made;
  });
  platform::di::ContainerBuilder builder(nullptr, "Shared");
  builder.RegisterInstance(account);
  installer.InstallBindings(builder);
  auto scope = builder.Build();

  SoundManager* manager = installer.Manager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(&scope->Resolve<ISoundManager>(), manager);
  EXPECT_EQ(manager->GetTransform().Parent(), &keep.GetTransform());
  EXPECT_NE(manager->Source(), nullptr);  // woken: it found or made its source
  EXPECT_FALSE(manager->IsSoundEnabled());  // injected with the account

  // Created, so the scene's component finds the theme when its scene starts.
  auto& sceneObject = platform::GameObject::Create("Scene sound");
  sceneObject.AddComponent<SceneSoundManager>();
  scope->InjectGameObject(sceneObject);
  engine.AdvanceFrames(1);
  EXPECT_EQ(MasterDb(), -80.0f);  // the saved setting, applied when the manager starts
  EXPECT_EQ(manager->CurrentSoundType(), SoundType::MainMenu);
  EXPECT_EQ(manager->Source()->Clip(), theme);
  EXPECT_TRUE(manager->Source()->IsPlaying());
}

TEST_F(SoundTest, InstallerWithoutATemplateMakesADefaultManagerWithAMasterVolume) {
  auto& parent = platform::GameObject::Create("Music");
  auto& installer = platform::GameObject::Create("Installer").AddComponent<SoundManagerInstaller>();
  installer.SetDontDestroyOnLoad(&parent.GetTransform());
  auto scope = platform::di::LifetimeScope::CreateRoot("Test", [&](platform::di::ContainerBuilder& builder) {
    builder.RegisterInstance(account).AsSelf();  // not owned
    installer.InstallBindings(builder);
  });
  auto& manager = scope->Resolve<ISoundManager>();
  ASSERT_NE(installer.Manager(), nullptr);
  EXPECT_EQ(&installer.Manager()->GetTransform().Parent()->GetGameObject(), &parent);
  manager.EnableSound(false);
  float db = 0;
  ASSERT_TRUE(installer.Manager()->AudioMixer()->GetFloat("MasterVolume", db));
  EXPECT_EQ(db, -80.0f);
}

// The shipped configuration gives every music type a clip read from its WAV file, and every
// sound effect the game plays has its clip asset.
TEST(ShippedSound, EveryTrackAndEffectHasItsClip) {
  RegisterSoundTypes();
  platform::LogCapture logs(true);
  auto config = platform::Resources::Load<SoundConfig>("Configs/Sound/SoundConfig");
  ASSERT_NE(config, nullptr);
  std::vector<SoundType> types;
  for (const auto& item : config->_soundConfigItems) {
    types.push_back(item._soundType);
    ASSERT_TRUE(item._audioClip) << ToString(item._soundType);
    EXPECT_GT(item._audioClip->length, 5.0f) << item._audioClip->name;
    ASSERT_TRUE(item._audioClip->samples) << item._audioClip->name;
    EXPECT_EQ(item._audioClip->sampleRate, 22050);
  }
  EXPECT_EQ(types, (std::vector<SoundType>{SoundType::MainMenu, SoundType::GamePlay, SoundType::GamePlay1,
                                           SoundType::GamePlay2}));
  for (const char* effect : {"Coin", "Jump", "Fall", "ButtonClick", "Reward"}) {
    auto clip = platform::Resources::Load<platform::audio::AudioClip>(std::string("Audio/Effects/") + effect);
    ASSERT_NE(clip, nullptr) << effect;
    EXPECT_GT(clip->length, 0.0f) << effect;
    EXPECT_LT(clip->length, 2.0f) << effect;
  }
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Kordel::Script::Core::Sounds
