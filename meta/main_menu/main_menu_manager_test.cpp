/*
 * Runs the menu manager with fake screens and a recording sound service, and checks the exact
 * order of its start-up steps. The fakes, the sound recorder and the particle callback write into
 * one shared log, so a single comparison covers the order between different services. The manager
 * is wired while its object is inactive, then activated and driven by one engine tick.
 */
#include "meta/main_menu/main_menu_manager.h"

#include <gtest/gtest.h>

#include "meta/testing/fake_screens.h"
#include "meta/testing/meta_test_fixture.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Meta {
namespace {

class FakeMainMenu final : public testing::FakeScreen, public IMainMenuWindow {
 public:
  MenuCharacterSkinViewer* viewer = nullptr;
  void SetMenuCharacterSkinViewer(MenuCharacterSkinViewer* v) override {
    // The pointer is kept so the test can check that it is the very viewer given to the manager.
    viewer = v;
    Write("menu viewer");
  }
  void SetLeagueRewardConfig(const League::Config::LeagueRewardsConfig* config) override {
    // Writing the asset name shows which table arrived; a null one would read "none".
    Write(std::string("menu league ") + (config ? config->AssetName() : "none"));
  }
};

class FakeLeagueWindow final : public testing::FakeScreen, public ILeagueRewardWindow {
 public:
  void SetLeagueRewardsConfig(const League::Config::LeagueRewardsConfig* config) override {
    Write(std::string("league table ") + (config ? config->AssetName() : "none"));
  }
  // Records only that the call came, which is enough to show it follows the table.
  void GenerateRewardItems() override { Write("league items"); }
};

// Records the two calls the manager makes, SetSound and SetLoopSound; the other methods do nothing
// or return fixed values.
class RecordingSound final : public Core::Sounds::ISoundManager {
 public:
  // Must be set before the manager starts, since the recording methods use it without a null
  // check.
  std::vector<std::string>* log = nullptr;
  platform::reactive::Event<Core::Sounds::SoundType>& OnSoundComplete() override { return complete_; }
  Core::Sounds::SoundType CurrentSoundType() const override { return Core::Sounds::SoundType::None; }
  bool IsSoundEnabled() const override { return true; }
  void EnableSound(bool) override {}
  void SetLoopSound(bool loop) override { log->push_back(std::string("loop ") + (loop ? "on" : "off")); }
  void SetSound(Core::Sounds::SoundType type) override { log->push_back("music " + std::to_string(static_cast<int>(type))); }
  void PlaySound() override {}
  void PauseSound() override {}
  void StopSound() override {}

 private:
  platform::reactive::Event<Core::Sounds::SoundType> complete_;
};

class MainMenuManagerTest : public testing::MetaTest {};

TEST_F(MainMenuManagerTest, TheMenuOpensLastWithMusicParticlesAndTheLeagueWindowReady) {
  testing::FakeScreens screens;
  auto menu = screens.Add<IMainMenuWindow, FakeMainMenu>("menu");
  screens.Add<ILeagueRewardWindow, FakeLeagueWindow>("league");
  RecordingSound sound;
  sound.log = &screens.log;
  UI::View::Component::ParticleOnClickSpawner::OnClickParticleController particles;
  // Switched off before the callback is added, so this step leaves no entry and the later switch
  // to on is a real change.
  particles.SetIsSpawnParticle(false);
  particles.OnIsSpawnParticleChanged.Add([&](bool on) { screens.log.push_back(std::string("particles ") + (on ? "on" : "off")); });
  auto table = testing::MakeAsset<League::Config::LeagueRewardsConfig>("00000000-0000-4000-8000-000000000601", "Ladder");

  auto& viewerObject = platform::GameObject::Create("MenuViewer");
  viewerObject.SetActive(false);
  auto& viewer = viewerObject.AddComponent<MenuCharacterSkinViewer>();

  auto& object = platform::GameObject::Create("MainMenu");
  // Kept inactive while the fields are filled in, so that the manager does not start without its
  // services.
  object.SetActive(false);
  auto& manager = object.AddComponent<MainMenuManager>();
  manager._panelManager = &screens;
  manager._soundManager = &sound;
  manager._onClickParticleController = &particles;
  manager._leagueRewardsConfig = platform::AssetRef<League::Config::LeagueRewardsConfig>(table);
  manager._menuCharacterSkinViewer = platform::Ref<MenuCharacterSkinViewer>(&viewer);
  object.SetActive(true);
  EXPECT_TRUE(screens.log.empty());  // nothing before the first frame
  // The first tick runs Start, where all the logged steps happen.
  engine->Tick(0.02);

  // The league window is complete before the main menu gets the same table, and opening comes
  // last. The 0 is the numeric value of the MainMenu sound type.
  EXPECT_EQ(screens.log, (std::vector<std::string>{"music 0", "loop on", "particles on", "menu viewer",
                                                   "league table Ladder", "league items", "menu league Ladder",
                                                   "menu open"}));
  EXPECT_EQ(menu->viewer, &viewer);
  EXPECT_TRUE(particles.IsSpawnParticle());
  // This is the fixture's log of platform messages, separate from the screens' log above.
  EXPECT_TRUE(log.Contains("_menuCharacterSkinViewer: " + viewer.ToString()));
}

}  // namespace
}  // namespace Kordel::Script::Meta
