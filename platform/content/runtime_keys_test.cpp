#include "platform/content/runtime_keys.h"

#include <gtest/gtest.h>

#include "platform/content/testing/content_test_types.h"
#include "platform/engine/engine.h"

namespace platform {
namespace {

using testing::Probe;

class RuntimeKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::RegisterContentTestTypes();
    testing::Journal().clear();
    content.Write("Environments/Forest", R"({"guid": "f0f0f0f0-0000-4000-8000-000000000001",
        "objects": [{"name": "Forest", "components": [{"type": "Probe", "fields": {"label": "forest"}}]}]})");
    content.Write("Keys", R"({"keys": {"ForestEnvironment": "Environments/Forest"}})");
  }
  void TearDown() override { AssetPacks::ResetStatuses(); }
  void Tick() { engine.Tick(1.0 / 60.0); }

  testing::TempContent content;
  Engine engine;
};

TEST_F(RuntimeKeysTest, KeysPathsAndGuidsAllName) {
  EXPECT_EQ(RuntimeKeys::PathOf("ForestEnvironment"), "Environments/Forest");
  EXPECT_EQ(RuntimeKeys::PathOf("Environments/Forest"), "Environments/Forest");
  EXPECT_EQ(RuntimeKeys::PathOf("f0f0f0f0-0000-4000-8000-000000000001"), "Environments/Forest");
  EXPECT_FALSE(RuntimeKeys::IsValid("Desert"));
  EXPECT_FALSE(RuntimeKeys::IsValid(""));
}

TEST_F(RuntimeKeysTest, InstantiateByKeyCompletesLaterAndReleaseDestroys) {
  auto& parent = GameObject::Create("Parent");
  auto op = InstantiateAsync("ForestEnvironment", &parent.GetTransform());
  EXPECT_FALSE(op.IsDone());
  EXPECT_EQ(engine.FindFirstObjectOfType<Probe>(), nullptr);
  Tick();
  ASSERT_TRUE(op.Succeeded()) << op.Error();
  Ref<GameObject> made = op.Result();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetTransform().Parent(), &parent.GetTransform());
  EXPECT_EQ(testing::Journal(), (std::vector<std::string>{"forest.Awake", "forest.OnEnable"}));
  EXPECT_TRUE(ReleaseInstance(op));
  Tick();
  EXPECT_FALSE(made);

  auto invalid = InstantiateAsync("Desert");
  Tick();
  EXPECT_EQ(invalid.Status(), AsyncStatus::Faulted);
  EXPECT_EQ(invalid.Error(), "Invalid key: 'Desert'");
  EXPECT_FALSE(ReleaseInstance(invalid));
}

TEST_F(RuntimeKeysTest, AssetPacksAreDeliveredUnlessATestSaysOtherwise) {
  AssetPacks::SetStatus("music", AssetPackStatus::NotInstalled);
  AssetPacks::SetStatus("broken", AssetPackStatus::Failed);
  auto states = AssetPacks::GetStates({"forest", "music", "broken"});
  EXPECT_FALSE(states.IsDone());
  Tick();
  ASSERT_TRUE(states.Succeeded());
  std::vector<std::string> seen;
  for (const auto& s : states.Result()) seen.push_back(s.name + ":" + AssetPackStatusName(s.status));
  EXPECT_EQ(seen, (std::vector<std::string>{"forest:Completed", "music:NotInstalled", "broken:Failed"}));

  auto download = AssetPacks::Download({"music", "broken"});
  Tick();
  ASSERT_TRUE(download.Succeeded());
  EXPECT_EQ(download.Progress(), 1.0f);
  EXPECT_EQ(download.Result()[0].status, AssetPackStatus::Completed);
  EXPECT_EQ(download.Result()[1].status, AssetPackStatus::Failed);

  const std::vector<std::pair<AssetPackStatus, std::string>> names = {
      {AssetPackStatus::Unknown, "Unknown"},         {AssetPackStatus::Pending, "Pending"},
      {AssetPackStatus::Downloading, "Downloading"}, {AssetPackStatus::Transferring, "Transferring"},
      {AssetPackStatus::Completed, "Completed"},     {AssetPackStatus::Failed, "Failed"},
      {AssetPackStatus::Canceled, "Canceled"},       {AssetPackStatus::WaitingForWifi, "WaitingForWifi"},
      {AssetPackStatus::NotInstalled, "NotInstalled"}};
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(static_cast<int>(names[i].first), static_cast<int>(i));
    EXPECT_EQ(AssetPackStatusName(names[i].first), names[i].second);
  }
}

}  // namespace
}  // namespace platform
