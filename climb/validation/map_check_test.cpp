// The map check of the content validator on broken map files: each rule reported once, with
// the file and the object path.
#include <gtest/gtest.h>

#include <algorithm>

#include "climb/climb_types.h"
#include "climb/testing/climb_fixture.h"
#include "foundation/bootstrap/foundation_types.h"
#include "platform/content/content.h"
#include "platform/content/content_validator.h"
#include "platform/content/type_registry.h"

namespace climb::testing {
namespace {

// A member that counts as a player, so that CheckPlayerTags does not skip it.
class FakePlayer : public FakeMember {
 public:
  FakePlayer() { player = true; }
};

// Validates the broken_map test data and compares the whole error list, so an extra error fails
// the test just as a missing one does.
TEST(MapCheckTest, EveryBrokenRuleOfAMapIsNamedWithItsFileAndPath) {
  platform::Engine engine;
  Kordel::Script::RegisterFoundationTypes();
  Kordel::Script::RegisterClimbTypes();
  // The registry outlives a single test, so the type is added only if it is not there yet.
  if (!platform::TypeRegistry::Find<FakePlayer>())
    platform::TypeRegistry::Component<FakePlayer>("Climb.Testing.FakePlayer").Base<platform::Behaviour>();
  platform::Content::SetRoot(std::string(ASCENDO_SOURCE_DIR) + "/climb/validation/testdata/broken_map");
  platform::ContentErrors errors = platform::ValidateContent();
  // Put back before the comparison, so a failure below cannot leave the test root in place.
  platform::Content::ResetRoot();
  std::vector<std::string> lines;
  for (const auto& error : errors.All()) lines.push_back(error.ToString());
  // Both lists are sorted, so the order in which files and rules are checked does not matter.
  std::sort(lines.begin(), lines.end());
  const std::string broken = "broken_map/Scenes/BrokenMap.json: ";
  const std::string shortMap = "broken_map/Scenes/ShortMap.json: ";
  // BrokenMap has no finish id error although C2 carries id 3, because that rule counts list
  // entries. C2's two save points give one fall volume error, as FallVolume stops at the first.
  // Runner gives only the tag error, so it does have a collider.
  std::vector<std::string> expected = {
      broken + "/Location/C2/SPa:_teleportTransform: the spawn point lies outside the save point's own box volume",
      broken + "/Location/C2:_id: challenge id 3 where 2 was expected (ids run 1..N in list order)",
      broken + "/Location/C2:_triggers: a challenge needs exactly one save point, has 2",
      broken + "/Location/FallVolume: the fall volume is not under the course at /Location/C2/SPa",
      broken + "/Location/Items/CoinsB:_type: a second container of kind 1",
      broken + "/Location/Loose: an obstacle in no challenge's triggers and not the fall point",
      broken + "/Runner: the player's object is tagged \"Untagged\", not \"Player\"",
      shortMap + "/Location:_challenges: a course needs at least 2 challenges, has 1",
      shortMap + "/Location:_finishChallengeId: finish challenge id 5 is not the highest id 1",
      shortMap + "/Location:_mapFallPoint: a course without a fall volume",
  };
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace climb::testing
