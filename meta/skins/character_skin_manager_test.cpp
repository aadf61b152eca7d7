/*
 * Exercises the skin manager against an account in a temporary folder, with analytics and log
 * output recorded. Each test builds a manager through the fixture, acts on it and then checks the
 * state, events, reports or log lines it left. The manager is set up from the skin list and the
 * account as they stand, so tests that need other data change it before building the manager.
 */
#include <gtest/gtest.h>

#include "meta/testing/meta_test_fixture.h"

namespace Kordel::Script::Meta {
namespace {

using testing::MakeAsset;

class SkinManagerTest : public testing::MetaTest {
 protected:
  // The manager's events as one list: "changed Pirate", "selected", "destroyed".
  void Follow(CharacterSkinManager& manager) {
    // Subscribed after Initialize, so the changes made while the manager starts are not in the
    // list.
    subscriptions.Add(manager.OnSkinChanged().Subscribe([this](const CharacterSkin* skin) {
      events.push_back("changed " + (skin ? skin->Name() : std::string("none")));
    }));
    subscriptions.Add(manager.OnSkinSelected().Subscribe([this](auto) { events.push_back("selected"); }));
  }
  std::string SavedSkin() {
    // Reads back from the folder, so an id that was set but not saved does not show. This replaces
    // the account under the manager; call it after the last use of the manager.
    LoadAccount();
    return account->CurrentCharacterSkinId().value_or("none");
  }

  std::vector<std::string> events;
  platform::reactive::CompositeDisposable subscriptions;
};

TEST_F(SkinManagerTest, FirstStartOwnsAndWearsTheDefaultSkinWithoutReports) {
  auto& manager = MakeSkinManager();
  ASSERT_NE(manager.CurrentSkin(), nullptr);
  EXPECT_EQ(manager.CurrentSkin()->Name(), "Ninja");
  EXPECT_TRUE(manager.CheckUnlockSkin(NinjaId));
  EXPECT_FALSE(manager.CheckUnlockSkin(PirateId));
  // Both the default unlock and the first SetCurrentSkin run with sendEvent false.
  EXPECT_TRUE(analytics.lines.empty());
  EXPECT_EQ(manager.Skins().size(), 3u);
  EXPECT_EQ(manager.GetSkin("Robot")->Id(), RobotId);
  EXPECT_EQ(manager.GetSkin("Nobody"), nullptr);
  EXPECT_EQ(SavedSkin(), NinjaId);
  // Read from the reloaded account: saving the worn skin also saved the default unlock.
  EXPECT_EQ(account->OpenedCharacterSkins().size(), 1u);
}

TEST_F(SkinManagerTest, WearingASkinReportsSavesAndThenRespawns) {
  auto& manager = MakeSkinManager();
  Follow(manager);
  // Ninja is already the saved id, so the call returns before any report, save or event.
  manager.SetCurrentSkin(NinjaId, true);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(analytics.lines.empty());

  manager.OpenSkin("Shop", PirateId);
  // Drops the open_skin line from the grant above, leaving only what SetCurrentSkin reports.
  analytics.lines.clear();
  manager.SetCurrentSkin(PirateId, true);
  EXPECT_EQ(analytics.lines, (std::vector<std::string>{"set_skin Pirate Ninja"}));
  EXPECT_EQ(events, (std::vector<std::string>{"changed Pirate", "selected"}));
  EXPECT_EQ(manager.CurrentSkin()->Name(), "Pirate");
  EXPECT_EQ(SavedSkin(), PirateId);
}

TEST_F(SkinManagerTest, GrantingReportsOnceAndLeavesSavingToTheNextSave) {
  auto& manager = MakeSkinManager();
  // Ninja is owned from the start, so the grant ends before Unlock.
  manager.OpenSkin("leagueReward", NinjaId);
  EXPECT_TRUE(analytics.lines.empty());
  manager.OpenSkin("leagueReward", PirateId);
  EXPECT_TRUE(log.Contains("leagueReward " + std::string(PirateId)));
  EXPECT_EQ(analytics.lines, (std::vector<std::string>{"open_skin Pirate leagueReward"}));
  EXPECT_TRUE(manager.CheckUnlockSkin(PirateId));
  manager.OpenSkin("leagueReward", PirateId);
  EXPECT_EQ(analytics.lines.size(), 1u);
  // The count staying at 1 shows that this path grants without a report.
  manager.UnlockSkin(RobotId);
  EXPECT_EQ(analytics.lines.size(), 1u);
  EXPECT_TRUE(manager.FindSkin(RobotId)->IsUnlocked());
  // A skin no content names any more grants nothing and does not stop the run.
  manager.OpenSkin("leagueReward", "00000000-0000-4000-8000-00000000dead");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "00000000-0000-4000-8000-00000000dead"));
  // No Save followed the grant, so the fresh account does not know Pirate.
  LoadAccount();
  EXPECT_EQ(account->GetSkin(PirateId), nullptr);
}

TEST_F(SkinManagerTest, TemporaryAndPreviewSkinsLeaveTheWornOneSaved) {
  auto& manager = MakeSkinManager();
  Follow(manager);
  manager.ApplyTemporarySkin(RobotId);
  EXPECT_EQ(manager.CurrentSkin()->Name(), "Robot");
  EXPECT_EQ(account->CurrentCharacterSkinId().value_or(""), NinjaId);
  // Back to the saved Ninja with a changed event but no selected one, as the list below shows.
  manager.ResetTemporarySkin();
  EXPECT_EQ(manager.CurrentSkin()->Name(), "Ninja");
  manager.SetSkinView(PirateId);
  EXPECT_EQ(manager.CurrentSkin()->Name(), "Ninja");
  manager.ResetSkinView();
  EXPECT_EQ(events, (std::vector<std::string>{"changed Robot", "selected", "changed Ninja", "changed Pirate",
                                              "changed Ninja"}));
}

TEST_F(SkinManagerTest, ASavedSkinThatNoLongerExistsFallsBackToTheFirstDefault) {
  account->SetCurrentCharacterSkinId(std::string("00000000-0000-4000-8000-00000000dead"));
  account->Save();
  // The manager has to be built on the reloaded account, so the reload comes before
  // MakeSkinManager.
  LoadAccount();
  auto& manager = MakeSkinManager();
  ASSERT_NE(manager.CurrentSkin(), nullptr);
  EXPECT_EQ(manager.CurrentSkin()->Name(), "Ninja");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "00000000-0000-4000-8000-00000000dead"));
  EXPECT_EQ(SavedSkin(), NinjaId);
}

TEST_F(SkinManagerTest, ADuplicateSkinIsLoggedAndTheFirstKept) {
  auto twin = MakeAsset<CharacterSkinAssetData>(PirateId, "PirateCopy");
  twin->_nameSkin = "Corsair";
  skinsConfig->_skins.emplace_back(twin);
  // The list now has four entries, valid from 0 to 3: index 0 gives Ninja and 7 is logged and
  // skipped.
  skinsConfig->_defaultSkinsIndex = {0, 7};
  auto& manager = MakeSkinManager();
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Skin with id " + std::string(PirateId) + " already exists"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Skin name PirateCopy already exists, exits skin Pirate"));
  EXPECT_EQ(manager.Skins().size(), 3u);
  EXPECT_EQ(manager.FindSkin(PirateId)->Name(), "Pirate");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Default skin index 7 names no skin"));
  EXPECT_EQ(manager.CurrentSkin()->Name(), "Ninja");
}

TEST_F(SkinManagerTest, TheContractReadsTheSameSkins) {
  auto& manager = MakeSkinManager();
  ICharacterSkinManager& contract = manager;
  int destroyed = 0;
  auto subscription = contract.OnCharacterDestroyed().Subscribe([&](auto) { ++destroyed; });
  contract.InvokeCharacterDestroyed();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(contract.CurrentSkinName(), "Ninja");
  EXPECT_EQ(contract.CurrentSkin(), manager.CurrentSkin());

  // The player spawner's view: the template of the skin worn or lent, and the respawn command.
  IPlayerSkinSource& spawner = manager;
  int selected = 0;
  auto respawn = spawner.SkinSelectedCommand().Subscribe([&](auto) { ++selected; });
  auto robot = platform::AssetRef<platform::Template>(std::make_shared<platform::Template>(
      "Test/Robot", "Test/Robot.json", "", platform::Json::parse(R"({"objects": [{"id": 1, "name": "Robot"}]})")));
  // Set after the manager was built and still seen below, because the skin takes the template from
  // its asset when asked.
  skinsConfig->_skins[2]->_characterShooterControllerTemplate = robot;
  contract.ApplyTemporarySkin(RobotId);
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(spawner.CurrentCharacterTemplate(), robot.Get());
  contract.ResetTemporarySkin();
  EXPECT_EQ(spawner.CurrentCharacterTemplate(), nullptr);  // Ninja has none in this list
  // Still 1: going back to the worn skin raises no respawn command.
  EXPECT_EQ(selected, 1);
  EXPECT_TRUE(contract.CheckUnlockSkin(NinjaId));
  // Wearing Robot for a while did not grant it.
  EXPECT_FALSE(contract.CheckUnlockSkin(RobotId));
}

}  // namespace
}  // namespace Kordel::Script::Meta
