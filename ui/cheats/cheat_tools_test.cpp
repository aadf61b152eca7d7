#include <gtest/gtest.h>

#include "climb/course/ascendo_challenge.h"
#include "climb/course/ascendo_location.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/stored_settings.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh.h"
#include "ui/cheats/cheat_panels.h"
#include "ui/cheats/developer_components.h"
#include "ui/cheats/game_cheat_settings.h"
#include "ui/testing/screens_fixture.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/small_widgets.h"

namespace Kordel::Script::UI::Controller {
namespace {

class CheatToolsTest : public UI::testing::ScreensTest {
 protected:
  ~CheatToolsTest() override {
    DeveloperCheats::SetLaunchFlag(false);
    platform::StoredSettings::DeleteKey(DeveloperCheats::kStoredSettingKey);
  }
  // The switch the installer binds in a scope of its own.
  bool InstalledSwitch(bool sceneFlag) {
    auto& installer = platform::GameObject::Create("Cheats").AddComponent<GameCheatInstaller>();
    installer._cheatEnabled = sceneFlag;
    auto made = platform::di::LifetimeScope::CreateRoot(
        "Cheats", [&](platform::di::ContainerBuilder& builder) { installer.InstallBindings(builder); });
    return made->Resolve<IGameCheatSettings>().Enabled();
  }
};

TEST_F(CheatToolsTest, CheatsAreOffUnlessTheSceneOrADeveloperTurnsThemOn) {
  struct Case {
    bool scene, launchFlag, stored, enabled;
  };
  const Case cases[] = {{false, false, false, false},
                        {true, false, false, true},
                        {false, true, false, true},
                        {false, false, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.scene << c.launchFlag << c.stored);
    DeveloperCheats::SetLaunchFlag(c.launchFlag);
    if (c.stored)
      platform::StoredSettings::SetInt(DeveloperCheats::kStoredSettingKey, 1);
    else
      platform::StoredSettings::DeleteKey(DeveloperCheats::kStoredSettingKey);
    EXPECT_EQ(InstalledSwitch(c.scene), c.enabled);
  }
}

TEST_F(CheatToolsTest, FOneGivesAThousandCoinsOnceAPressWhileCheatsAreOn) {
  BuildScope();
  struct Case {
    bool cheats;
    int gained;
  };
  for (const auto& c : {Case{false, 0}, Case{true, 1000}}) {
    SCOPED_TRACE(c.cheats);
    GameCheatSetting setting(c.cheats);
    auto& keys = platform::GameObject::Create("Keys").AddComponent<InputCheats>();
    keys.SetServices(currencies.get(), &setting);
    const int before = account->Currency();
    analytics.lines.clear();
    auto& device = platform::input::Input::Device();
    device.KeyDown(platform::input::KeyCode::F1);
    engine->Tick(0.02);
    engine->Tick(0.02);  // held: no second gift
    device.KeyUp(platform::input::KeyCode::F1);
    engine->Tick(0.02);
    EXPECT_EQ(account->Currency(), before + c.gained);
    EXPECT_TRUE(analytics.lines.empty()) << "coins from F1 are not reported";
    platform::Object::DestroyNow(keys.GetGameObject());
  }
}

// The pause button's long press opens the level panel only while cheats are on.
TEST_F(CheatToolsTest, TheHudOpensTheLevelPanelOnlyWithCheatsOn) {
  BuildScope();
  auto hud = panels->LoadPanel<GameWindowAscendoController>();
  for (bool on : {false, true}) {
    SCOPED_TRACE(on);
    GameCheatSetting setting(on);
    hud->SetServices(account.get(), &ads, currencies.get(), nullptr, &setting);
    hud->Open();
    hud->Panel()._pauseButton->OnLongClick.Execute();
    auto panel = panels->LoadPanel<GameCheatPanelOverlayController>();
    EXPECT_EQ(panel->IsOpened(), on);
    panel->Close();
    hud->Close();
  }
}

class MetaCheatPanelTest : public CheatToolsTest {
 protected:
  MetaCheatPanelTest() {
    BuildScope();
    panel = panels->LoadPanel<MetaCheatPanelOverlayController>();
  }
  View::Overlay::MetaCheatPanelOverlay& View() { return panel->Panel(); }
  std::shared_ptr<MetaCheatPanelOverlayController> panel;
};

TEST_F(MetaCheatPanelTest, EachOpeningWiresEveryButtonOnce) {
  panel->Open();
  panel->Close();
  panel->Open();
  const int coins = account->Currency();
  const int stars = account->StarCurrency();
  View()._getCoinButton->OnClick.Execute();
  EXPECT_EQ(account->Currency(), coins + 1'000'000);
  EXPECT_TRUE(analytics.lines.empty()) << "coins from the panel are not reported";
  View()._getStartButton->OnClick.Execute();
  EXPECT_EQ(account->StarCurrency(), stars + 1000);
  EXPECT_EQ(analytics.lines.size(), 1u) << "stars are";
  View()._openAllCharacterSkinsButton->OnClick.Execute();
  for (const char* id : {NinjaId, PirateId, RobotId}) EXPECT_NE(account->GetSkin(id), nullptr) << id;
  View()._closeButton->OnClick.Execute();
  EXPECT_FALSE(panel->IsOpened());
  View()._getCoinButton->OnClick.Execute();
  EXPECT_EQ(account->Currency(), coins + 1'000'000) << "closed, it grants no more";
}

TEST_F(MetaCheatPanelTest, TheNoAdsToggleWritesTheAccountAndFollowsIt) {
  using Data::AdsStatus;
  auto& toggle = *View()._noAdsToggle;
  struct Case {
    AdsStatus start;
    bool shownOn;
    AdsStatus afterPress;
  };
  const Case cases[] = {{AdsStatus::NoAdsPlus, true, AdsStatus::ShowAds},
                        {AdsStatus::NoAds, true, AdsStatus::ShowAds},
                        {AdsStatus::ShowAds, false, AdsStatus::NoAds}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.start));
    account->SetAdsStatus(c.start);
    panel->Open();
    EXPECT_EQ(toggle.IsEnable(), c.shownOn);
    toggle._button->onClick.Invoke();
    EXPECT_EQ(account->AdsStatus(), c.afterPress);
    panel->Close();
  }
  // A change made elsewhere moves the toggle and is not written back over.
  account->SetAdsStatus(AdsStatus::ShowAds);
  panel->Open();
  account->SetAdsStatus(AdsStatus::NoAdsPlus);
  EXPECT_TRUE(toggle.IsEnable());
  EXPECT_EQ(account->AdsStatus(), AdsStatus::NoAdsPlus);
}

TEST_F(CheatToolsTest, TheLevelPanelListsTheCourseAndTeleportsToTheChosenLevel) {
  BuildScope();
  auto& course = platform::GameObject::Create("Course");
  auto& location = course.AddComponent<Core::Ascendo::AscendoLocation>();
  for (int id = 1; id <= 5; ++id) {
    auto& challenge = platform::GameObject::Create("Challenge", &course.GetTransform())
                          .AddComponent<Core::Ascendo::AscendoChallenge>();
    challenge._id = id;
    Core::Ascendo::AscendoChallengeSavePointInfo info;  // no save point trigger in this course
    info.Id = id;
    challenge.SetSavePointInfo(info);
    location._challenges.emplace_back(&challenge);
  }
  account->GetAscendoLocationData(location.Id()).CurrentAscendoChallengeId = 3;

  auto panel = panels->LoadPanel<GameCheatPanelOverlayController>();
  panel->Open();
  EXPECT_TRUE(panel->LevelButtonItems().empty()) << "no course handed over yet";
  panel->Close();
  // The course hands itself over as it starts.
  location.Initialize(account.get(), panels, nullptr, &ads);
  panel->Open();
  const auto& items = panel->LevelButtonItems();
  ASSERT_EQ(items.size(), 5u);
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->_index->GetText(), std::to_string(i + 1));
    EXPECT_EQ(items[i]->IsSelected(), i == 2);
  }
  platform::Ref<View::Overlay::CheatPanelLevelButtonItem> fourth = items[3];
  fourth->_selectButton->onClick.Invoke();
  EXPECT_EQ(location.CurrentSavePointInfo().Id, 4);
  EXPECT_FALSE(panel->IsOpened());
  EXPECT_TRUE(panel->LevelButtonItems().empty());
  engine->Tick(0.02);
  EXPECT_FALSE(fourth) << "its buttons are gone once closed";
}

TEST_F(CheatToolsTest, TheMeshToolKeepsEachVertexOnceInFirstSeenOrder) {
  auto& tool = platform::GameObject::Create("Mesh").AddComponent<MeshStretcher>();
  tool.InstallMesh();
  EXPECT_TRUE(log.Contains("MeshFilter is not assigned."));
  auto& filter = tool.GetGameObject().AddComponent<platform::render::MeshFilter>();
  tool._meshFilter = &filter;
  tool.InstallMesh();
  EXPECT_TRUE(log.Contains("MeshFilter does not have a mesh."));
  EXPECT_TRUE(tool.SpherePoints().empty());
  const platform::Vector3 a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0};
  auto mesh = std::make_shared<platform::render::Mesh>();
  mesh->SetVertices({a, b, a, c, b});
  filter.SetSharedMesh(mesh);
  tool.InstallMesh();
  EXPECT_EQ(tool._originalVertices.size(), 5u);
  EXPECT_EQ(tool.SpherePoints(), (std::vector<platform::Vector3>{a, b, c}));
}

TEST_F(CheatToolsTest, TheSaveTestTriggerRecordsItsDebugItemsOnlyOnce) {
  auto map = std::make_shared<Meta::MapViewDataConfig>();
  map->_mapName = "Debug map";
  auto& trigger = platform::GameObject::Create("SaveTest").AddComponent<DataSaveTest>();
  trigger._mapViewDataConfig = platform::AssetRef<Meta::MapViewDataConfig>(map);
  trigger.CollectCoins = 3;
  trigger.Construct(*account);
  auto& other = platform::GameObject::Create("Other").AddComponent<platform::physics::BoxCollider>();
  trigger.OnTriggerEnter(other);
  trigger.CollectCoins = 5;
  trigger.OnTriggerEnter(other);
  EXPECT_TRUE(trigger.complete);
  using Data::ProgressCollectableItemType;
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(account->CheckProgressItemCollected("Debug map", ProgressCollectableItemType::Debug, "Debug " + std::to_string(i)),
              i < 3)
        << i;
}

}  // namespace
}  // namespace Kordel::Script::UI::Controller
