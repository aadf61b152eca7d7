#include <gtest/gtest.h>

#include "foundation/panels/game_logo.h"
#include "foundation/panels/on_click_particle.h"
#include "foundation/panels/panel_content_types.h"
#include "platform/content/asset_database.h"
#include "platform/content/testing/content_test_types.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_particle_effect.h"

namespace Kordel::Script::UI::View::Component {
namespace {

using platform::ui::RectTransform;

RectTransform& Rect(platform::GameObject& go) { return static_cast<RectTransform&>(go.GetTransform()); }

class GameLogoTest : public ::testing::Test {
 protected:
  GameLogoTest() {
    auto& screen = platform::GameObject::CreateWith<RectTransform>("Screen");
    Rect(screen).SetSizeDelta({1080, 1920});
    auto& strip = platform::GameObject::CreateWith<RectTransform>("Logo", &screen.GetTransform());
    Rect(strip).SetSizeDelta({1080, 120});
    auto& content = platform::GameObject::CreateWith<RectTransform>("Content", &screen.GetTransform());
    Rect(content).SetStretch();
    area = &screen.AddComponent<GameLogo::GameLogoView>();
    area->_gameLogo = &Rect(strip);
    area->_content = &Rect(content);
    logo = &platform::GameObject::Create("GameLogo").AddComponent<GameLogo::GameLogoController>();
  }
  float ContentTop() const { return area->_content->OffsetMax().y; }
  bool StripShown() const { return area->_gameLogo->GetGameObject().ActiveSelf(); }

  platform::Engine engine;
  GameLogo::GameLogoView* area = nullptr;
  GameLogo::GameLogoController* logo = nullptr;
};

TEST_F(GameLogoTest, TogglingTheLogoMovesTheContentByTheStripHeightUntilDeactivated) {
  area->Activate(*logo);
  EXPECT_FALSE(StripShown());
  EXPECT_FLOAT_EQ(ContentTop(), 0.0f);

  logo->ChangeState();
  EXPECT_TRUE(logo->IsShowGameLogo());
  EXPECT_TRUE(StripShown());
  EXPECT_FLOAT_EQ(ContentTop(), -120.0f);
  logo->ChangeState();
  EXPECT_FALSE(StripShown());
  EXPECT_FLOAT_EQ(ContentTop(), 0.0f);

  area->Deactivate();
  logo->SetIsShowGameLogo(true);
  EXPECT_FALSE(StripShown());
  EXPECT_FLOAT_EQ(ContentTop(), 0.0f);
  area->Activate(*logo);
  EXPECT_FLOAT_EQ(ContentTop(), -120.0f) << "activation applies the current state";
}

TEST(GameLogoInstallerTest, BindsAPersistentCopyOfItsTemplate) {
  Corvane::PanelManager::RegisterPanelContentTypes();
  platform::testing::TempContent content;
  content.Write("Prefabs/GameLogo", R"({"objects": [{"name": "GameLogo", "components": [
      {"type": "Kordel.Script.UI.View.Component.GameLogo.GameLogoController", "fields": {"_isShowGameLogo": true}}]}]})");
  platform::Engine engine;
  auto& installer = platform::GameObject::Create("Installers").AddComponent<GameLogo::GameLogoInstaller>();
  installer._gameLogoTemplate = platform::Resources::Load<platform::Template>("Prefabs/GameLogo");
  auto scope = platform::di::LifetimeScope::CreateRoot(
      "Project", [&](platform::di::ContainerBuilder& builder) { installer.InstallBindings(builder); });
  auto& logo = scope->Resolve<GameLogo::IGameLogo>();
  EXPECT_TRUE(logo.IsShowGameLogo());
  auto& component = dynamic_cast<GameLogo::GameLogoController&>(logo);
  EXPECT_EQ(component.GetGameObject().GetScene(), &engine.PersistentScene());
}

class TapParticlesTest : public ::testing::Test {
 protected:
  TapParticlesTest() {
    auto& go = platform::GameObject::CreateWith<RectTransform>("TapParticles");
    effect = &platform::GameObject::CreateWith<RectTransform>("Effect", &go.GetTransform())
                  .AddComponent<platform::ui::UIParticleEffect>();
    effect->loop = true;
    spawner = &go.AddComponent<ParticleOnClickSpawner::OnClickParticleSpawner>();
    spawner->_particleSystem = effect;
    spawner->Construct(controller, tracker);
    clicks = spawner->OnScreenClick().Add([this] { ++clickCount; });
  }
  platform::input::QueuedInputDevice& Device() { return platform::input::Input::Device(); }
  void Frame() { engine.Tick(1.0 / 60.0); }

  ParticleOnClickSpawner::OnClickParticleController controller;
  Analytics::ScreenTapTracker tracker;
  platform::Engine engine;
  platform::ui::UIParticleEffect* effect = nullptr;
  ParticleOnClickSpawner::OnClickParticleSpawner* spawner = nullptr;
  platform::CallbackList<>::Token clicks{};
  int clickCount = 0;
};

TEST_F(TapParticlesTest, ParticlesFollowAHeldPointerAndStopOnRelease) {
  EXPECT_EQ(tracker.ScreenTapHandler(), spawner);
  Device().MouseMove({300, 400});
  Device().MouseDown(0);
  Frame();
  EXPECT_EQ(clickCount, 1);
  EXPECT_TRUE(effect->IsPlaying());
  EXPECT_EQ(effect->GetTransform().Position(), platform::Vector3(300, 400, 0));

  Device().MouseMove({500, 600});
  Frame();
  EXPECT_TRUE(effect->IsPlaying());
  EXPECT_EQ(effect->GetTransform().Position(), platform::Vector3(500, 600, 0));
  EXPECT_EQ(clickCount, 1);

  Device().MouseUp(0);
  Frame();
  EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(TapParticlesTest, WithSpawningOffAPressStillCountsAsATap) {
  controller.SetIsSpawnParticle(false);
  Device().MouseMove({300, 400});
  Device().MouseDown(0);
  Frame();
  EXPECT_EQ(clickCount, 1);
  EXPECT_FALSE(effect->IsPlaying());
  controller.SetIsSpawnParticle(true);
  Frame();
  EXPECT_TRUE(effect->IsPlaying()) << "switching on while held shows the particles";
}

}  // namespace
}  // namespace Kordel::Script::UI::View::Component
