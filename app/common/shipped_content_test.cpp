#include <gtest/gtest.h>

#include "foundation/bootstrap/foundation_types.h"
#include "characters/characters_types.h"
#include "climb/climb_types.h"
#include "garden/garden_types.h"
#include "meta/meta_types.h"
#include "minigames/minigames_types.h"
#include "services/services_types.h"
#include "ui/ui_types.h"
#include "platform/content/asset_database.h"
#include "platform/content/content.h"
#include "platform/content/content_validator.h"
#include "platform/engine/engine.h"

namespace ascendo::app {
namespace {

// With every game type registered, the shipped content reads without a fault and holds the
// scenes that start-up switches through.
TEST(ShippedContent, IsValidAndHoldsTheStartScenes) {
  platform::Engine engine;
  Kordel::Script::RegisterFoundationTypes();
  Kordel::Script::RegisterServicesTypes();
  Kordel::Script::RegisterCharactersTypes();
  Kordel::Script::RegisterClimbTypes();
  Kordel::Script::RegisterMetaTypes();
  Kordel::Script::RegisterUiTypes();
  Kordel::Script::RegisterMinigamesTypes();
  Torvel::MiniGame::Garden::RegisterGardenTypes();
  platform::Content::ResetRoot();
  platform::ContentErrors errors = platform::ValidateContent();
  for (const auto& error : errors.All()) ADD_FAILURE() << error.ToString();
  auto& assets = platform::AssetDatabase::Instance();
  EXPECT_NE(assets.File("Scenes/0.Bootstrap"), nullptr);
  EXPECT_NE(assets.File("Scenes/1.MetaScene"), nullptr);
  EXPECT_NE(assets.File("Scenes/-1.Loading_Temp_Scene"), nullptr);
}

}  // namespace
}  // namespace ascendo::app
