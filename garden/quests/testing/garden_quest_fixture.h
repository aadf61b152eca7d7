/*
 * Builds item and quest infos in memory, with no config files, and gives tests a garden with 100
 * coins and time they control. The order of the fixture's members matters: the fake clock and the
 * engine come before the host object, and the data and the bus before the user controller that
 * takes both. Tests then move time through Play, where frames run, or Away, where just the wall
 * clock advances.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "garden/data/garden_data_controller.h"
#include "garden/data/testing/scoped_save_folder.h"
#include "garden/items/garden_item_info.h"
#include "garden/quests/garden_quest_info.h"
#include "garden/runtime/garden_event_bus.h"
#include "garden/runtime/testing/test_garden_host.h"
#include "garden/user/garden_user_controller.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace Torvel::MiniGame::Garden::Testing {

inline std::shared_ptr<GardenItemInfo> MakeItem(const std::string& guid, const std::string& name) {
  auto item = std::make_shared<GardenItemInfo>();
  item->SetIdentity(guid, "Configs/Items/" + name, name);
  item->Type = GardenItemType::Plant;
  item->Name = name;
  return item;
}

struct QuestGoalSpec {
  std::shared_ptr<GardenItemInfo> item;
  int count = 0;
};

// The guid doubles as the quest's name and the tail of its path, so quests in one test need
// different guids to stay apart. With the defaults TimeUpdate is 100, PriceUpdate is 10 and the
// reward list is empty.
inline std::shared_ptr<GardenQuestInfo> MakeQuest(const std::string& guid, std::vector<QuestGoalSpec> goals,
                                                  float lifetime = 100, int price = 10,
                                                  std::vector<GardenQuestInfo::Reward> rewards = {}) {
  auto quest = std::make_shared<GardenQuestInfo>();
  quest->SetIdentity(guid, std::string("Configs/Quests/") + guid, guid);
  for (auto& goal : goals) quest->Goals.push_back({platform::AssetRef<GardenItemInfo>(goal.item), goal.count});
  quest->TimeUpdate = lifetime;
  quest->PriceUpdate = price;
  quest->Rewards = std::move(rewards);
  return quest;
}

// A garden record, a coin balance and a routine host on a fake wall clock. Play() moves game
// time and the wall clock together, as a running application does.
class GardenQuestFixture : public ::testing::Test {
 protected:
  static constexpr const char* kTomato = "7a000000-0000-4000-8000-000000000001";
  static constexpr const char* kCarrot = "7a000000-0000-4000-8000-000000000002";

  // The members below are complete before this body runs, so user already has its data and bus;
  // the starting coins are set before the user routine starts.
  GardenQuestFixture() : host(platform::GameObject::Create("Host").AddComponent<TestGardenHost>()) {
    data.Initialize({.CoinsStartCount = 100});
    host.StartRoutine(user.InitializeAsync());
  }

  // Frames of 0.1 s, so whole seconds fall on frame ends.
  void Play(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 1.26 gives 12.6 + 0.5 = 13.1, so 13
    // frames, and 0.04 gives none.
    for (int frame = 0; frame < static_cast<int>(seconds * 10 + 0.5); ++frame) {
      // The clock moves first, so code run by this tick reads the wall time of the frame's end.
      clock->AdvanceSeconds(0.1);
      engine.Tick(0.1);
    }
  }
  // The application in the background: the wall clock moves, no frame runs.
  void Away(double seconds) {
    engine.GoToBackground();
    clock->AdvanceSeconds(seconds);
    engine.ComeToForeground();
  }

  platform::LogCapture capture{true};
  ScopedSaveFolder saves;
  platform::ScopedFakeClock clock{platform::DateTime(2026, 12, 28, 12, 0, 0, platform::DateTimeKind::Utc)};
  platform::Engine engine;
  TestGardenHost& host;
  GardenDataController data;
  GardenEventBus bus;
  GardenUserController user{data, bus};
  std::shared_ptr<GardenItemInfo> tomato = MakeItem(kTomato, "Tomato");
  std::shared_ptr<GardenItemInfo> carrot = MakeItem(kCarrot, "Carrot");
};

}  // namespace Torvel::MiniGame::Garden::Testing
