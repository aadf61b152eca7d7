#include "app/common/game_startup.h"

#include <cstdio>
#include <limits>
#include <string>

#include "foundation/bootstrap/game_start.h"
#include "foundation/bootstrap/foundation_types.h"
#include "foundation/runtime/runtime_constants.h"
#include "garden/garden_types.h"
#include "characters/characters_types.h"
#include "climb/climb_types.h"
#include "meta/meta_types.h"
#include "minigames/minigames_types.h"
#include "services/analytics/backends/json_events_services_item.h"
#include "services/services_types.h"
#include "ui/cheats/game_cheat_settings.h"
#include "ui/ui_types.h"
#include "platform/content/content.h"
#include "platform/content/content_validator.h"
#include "platform/engine/application.h"
#include "platform/input/input_system.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace ascendo::app {

void ApplyLaunchOptions(const LaunchOptions& options) {
  if (!options.dataDir.empty()) platform::Application::SetPersistentDataPath(options.dataDir);
  if (!options.contentDir.empty()) platform::Content::SetRoot(options.contentDir);
  if (options.seed) platform::Random::InitState(*options.seed);
  Kordel::Script::UI::Controller::DeveloperCheats::SetLaunchFlag(options.cheats);
  // Content types are known before any content is read (validation included).
  Kordel::Script::RegisterFoundationTypes();
  Kordel::Script::RegisterServicesTypes();
  Kordel::Script::RegisterCharactersTypes();
  Kordel::Script::RegisterClimbTypes();
  Kordel::Script::RegisterMetaTypes();
  Kordel::Script::RegisterUiTypes();
  Kordel::Script::RegisterMinigamesTypes();
  Torvel::MiniGame::Garden::RegisterGardenTypes();
}

std::shared_ptr<const InputScript> ReadInputScriptOption(const LaunchOptions& options, int& exitCode) {
  exitCode = 0;
  if (options.inputScript.empty()) return nullptr;
  InputScriptError error;
  auto script = LoadInputScript(options.inputScript, error);
  if (!script) {
    if (error.line > 0)
      std::fprintf(stderr, "%s:%d: %s\n", options.inputScript.c_str(), error.line, error.message.c_str());
    else
      std::fprintf(stderr, "%s: %s\n", options.inputScript.c_str(), error.message.c_str());
    exitCode = 2;
    return nullptr;
  }
  return std::make_shared<const InputScript>(std::move(*script));
}

int ValidateContentAndReport() {
  auto errors = platform::ValidateContent();
  for (const auto& error : errors.All()) std::printf("%s\n", error.ToString().c_str());
  std::printf("%zu content error(s) in %s\n", errors.Count(), platform::Content::Root().string().c_str());
  return errors.Empty() ? 0 : 1;
}

GameSession::GameSession(platform::Engine& engine, const LaunchOptions& options,
                         std::shared_ptr<const InputScript> inputScript)
    : engine_(engine) {
  // The bootstrap scene names the services' and the meta layer's components, the start map the
  // climb's and the characters'; the screens are the UI layer's (without it, stand-ins).
  Kordel::Script::RegisterServicesTypes();
  Kordel::Script::RegisterCharactersTypes();
  Kordel::Script::RegisterClimbTypes();
  Kordel::Script::RegisterMetaTypes();
  Kordel::Script::RegisterUiTypes();
  if (options.clock) {
    platform::DateTime start = *options.clock;
    if (start.Kind() == platform::DateTimeKind::Unspecified) start = start.SpecifyKind(platform::DateTimeKind::Utc);
    const platform::TimeSpan zone =
        start.Kind() == platform::DateTimeKind::Local ? start.ZoneOffset() : platform::TimeSpan::Zero();
    clock_ = std::make_shared<platform::FakeClock>(start.ToUniversalTime(), zone);
    previousClock_ = platform::Clock::CurrentShared();
    platform::Clock::Set(clock_);
    // First in the frame, before anything of the frame reads the time.
    clockHandler_ = engine_.AddPhaseHandler(
        platform::Phase::Input,
        [this] { clock_->AdvanceSeconds(static_cast<double>(engine_.GetTime().unscaledDeltaTime)); },
        std::numeric_limits<int>::min());
  }
  if (inputScript) {
    scriptDevice_ = std::make_unique<InputScriptDevice>(*inputScript);
    engine_.Subsystem<platform::input::InputSystem>().AddDevice(*scriptDevice_);
  }
  // The JSON-events SDK is activated as the application loads, before the first scene.
  Project::Scripts::Analytics::JsonEventsActivator::Activate();
  start_ = std::make_unique<Kordel::Script::GameStart>();
  start_->Begin();
}

GameSession::~GameSession() {
  Stop();
  start_.reset();
  if (scriptDevice_) engine_.Subsystem<platform::input::InputSystem>().RemoveDevice(*scriptDevice_);
  if (clock_) {
    engine_.RemovePhaseHandler(clockHandler_);
    platform::Clock::Set(previousClock_);
  }
}

void GameSession::SetBackground(bool background) {
  if (background == background_ || stopped_) return;
  background_ = background;
  if (background) engine_.GoToBackground();
  else engine_.ComeToForeground();
}

void GameSession::Stop() {
  if (stopped_) return;
  // A phone game is left before it is closed: the background signal saves what it would save.
  SetBackground(true);
  stopped_ = true;
  engine_.SendApplicationQuit();
}

namespace {

// Keeps the last error line, for the reason of a start that went wrong.
class LastErrorSink final : public platform::ILogSink {
 public:
  LastErrorSink() { platform::Log::AddSink(this); }
  ~LastErrorSink() override { platform::Log::RemoveSink(this); }
  void Write(const platform::LogEntry& entry) override {
    if (entry.level == platform::LogLevel::Error || entry.level == platform::LogLevel::Exception) text = entry.text;
  }
  std::string text;
};

}  // namespace

int RunHeadless(platform::Engine& engine, const LaunchOptions& options, std::shared_ptr<const InputScript> inputScript) {
  platform::Log::Info("Ascendo headless: " + std::to_string(options.frames) + " frames");
  LastErrorSink lastError;
  GameSession session(engine, options, std::move(inputScript));
  engine.AdvanceFrames(options.frames, 1.0 / 60.0);
  const std::string scene = engine.ActiveScene().Name();
  platform::Log::Info("Ascendo headless: ended in scene " + scene);
  session.Stop();
  // A start that never got past the bootstrap scene is a failed run, for smoke tests to see.
  if (scene == Kordel::Script::RuntimeConstants::Scenes::Bootstrap) {
    platform::Log::Error("Ascendo headless: start-up never left " + scene + ": " +
                         (lastError.text.empty() ? std::string("no error was logged") : "last error: " + lastError.text));
    return 1;
  }
  return 0;
}

}  // namespace ascendo::app
