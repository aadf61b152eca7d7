// Whole frames of the demo climb headless, from a fresh account through the bootstrap scene:
// the player runs the course by the play-through input script with the HUD and 20 bots climbing
// on the navmesh, reported against the 16.7 ms budget of a 60 fps frame; and the time from the
// start of the game to the first frame of the climb with an empty data folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/common/game_startup.h"
#include "app/common/input_script.h"
#include "characters/player/player_game_member_base.h"
#include "characters/bots/bot_game_member_base.h"
#include "climb/bots/ascendo_bots_manager.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/stored_settings.h"
#include "platform/core/log.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kBudgetNs = 1e9 / 60.0;
constexpr const char* kMap = "DemoClimb";
constexpr int kBots = 20;

// A game on a fresh data folder, its log kept quiet.
struct FreshGame {
  FreshGame() : folder(std::filesystem::temp_directory_path() / "ascendo-climb-bench") {
    std::filesystem::remove_all(folder);
    ascendo::app::LaunchOptions options;
    options.dataDir = folder.string();
    options.seed = 11;
    options.clock = platform::DateTime::ParseIso("2025-06-02T10:00:00Z");
    ascendo::app::ApplyLaunchOptions(options);
    platform::StoredSettings::Reload();
    ascendo::app::InputScriptError error;
    auto script = ascendo::app::LoadInputScript(
        std::string(ASCENDO_SOURCE_DIR) + "/app/headless/testdata/demo_climb_playthrough.txt", error);
    engine = std::make_unique<platform::Engine>();
    session = std::make_unique<ascendo::app::GameSession>(
        *engine, options, script ? std::make_shared<const ascendo::app::InputScript>(*script) : nullptr);
  }
  ~FreshGame() {
    session.reset();
    engine.reset();
    platform::StoredSettings::DeleteAll();
    std::filesystem::remove_all(folder);
  }
  bool PlayerOnTheCourse() const {
    return engine->ActiveScene().Name() == kMap &&
           engine->FindFirstObjectOfType<Kordel::Script::Core::GameMember::PlayerGameMemberBase>() != nullptr;
  }

  std::filesystem::path folder;
  platform::LogCapture quiet{true};
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<ascendo::app::GameSession> session;
};

// This thread's processor time: on a shared machine it tells the frame's own cost from the wait
// for a core.
double ThreadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// The map's bots made up to kBots, one every sixth frame on its allowed challenges in turn (bots
// made at once on one start point would throw each other off it), besides the ones the map makes
// itself; false without a bots manager.
bool TwentyBots(FreshGame& game) {
  auto* bots = game.engine->FindFirstObjectOfType<Kordel::Script::Core::Ascendo::Bots::AscendoBotsManager>();
  if (!bots) return false;
  const std::vector<int> challenges = bots->GetAvailableChallenge();
  if (challenges.empty()) return false;
  for (std::size_t i = 0; bots->SpawnedBots.size() < static_cast<std::size_t>(kBots); ++i) {
    bots->CreateBot(challenges[i % challenges.size()]);
    game.engine->AdvanceFrames(6, kFrame);
  }
  return true;
}

// The frames from the player's first step to the finish; one iteration is one run of the course.
void BM_ClimbFrame(benchmark::State& state) {
  constexpr int kBotsMade = 260, kFirstStep = 380, kFinish = 1892;
  double ns = 0, cpuNs = 0;
  long frames = 0;
  std::size_t bots = 0;
  for (auto _ : state) {
    FreshGame game;
    game.engine->AdvanceFrames(kBotsMade, kFrame);
    if (!TwentyBots(game)) {
      state.SkipWithError("the map has no bots");
      break;
    }
    game.engine->AdvanceFrames(kFirstStep - static_cast<int>(game.engine->GetTime().frameCount), kFrame);
    if (!game.PlayerOnTheCourse()) {
      state.SkipWithError("the player is not on the course");
      break;
    }
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuNs();
    game.engine->AdvanceFrames(kFinish - kFirstStep, kFrame);
    const double run = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    cpuNs += ThreadCpuNs() - cpuStart;
    state.SetIterationTime(run / 1e9);
    ns += run;
    frames += kFinish - kFirstStep;
    bots = game.engine->FindObjectsOfType<Kordel::Script::Core::GameMember::BotGameMemberBase>().size();
  }
  if (frames > 0) {
    state.counters["ns_per_frame"] = ns / static_cast<double>(frames);
    state.counters["budget_pct"] = 100.0 * ns / static_cast<double>(frames) / kBudgetNs;
    state.counters["cpu_ns_per_frame"] = cpuNs / static_cast<double>(frames);
    state.counters["cpu_budget_pct"] = 100.0 * cpuNs / static_cast<double>(frames) / kBudgetNs;
    state.counters["bots_at_finish"] = static_cast<double>(bots);
  }
}
BENCHMARK(BM_ClimbFrame)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// From the game's start (engine and session made) to the first frame with the player on the
// course, in real time; the game time of the loading screen passes at 60 frames a second.
void BM_StartToFirstClimbFrame(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "ascendo-climb-bench");
    const auto start = std::chrono::steady_clock::now();
    auto game = std::make_unique<FreshGame>();
    frames = 0;
    while (!game->PlayerOnTheCourse() && frames < 2000) {
      game->engine->Tick(kFrame);
      ++frames;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (frames >= 2000) state.SkipWithError("the climb never started");
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToFirstClimbFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace
