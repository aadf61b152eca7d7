// The game's headless runner: ticks the engine a fixed number of frames and exits.
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/bootstrap/game_start.h"
#include "foundation/foundation_types.h"
#include "platform/content/content.h"
#include "platform/content/content_validator.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"

namespace {

struct Options {
  bool headless = false;
  int frames = 600;
  std::string dataDir;
  std::optional<unsigned> seed;
  std::string contentDir;
  bool validateContent = false;
};

void PrintUsage() {
  std::fprintf(stderr,
               "usage: game [--headless] [--frames N] [--data-dir DIR] [--seed S] [--content DIR]\n"
               "            [--validate-content]\n"
               "  --headless      run without a window (the only mode of this program)\n"
               "  --frames N      frames to run at 1/60 s each (default 600)\n"
               "  --data-dir DIR  persistent data folder (default: the user's data folder)\n"
               "  --seed S        seed of the random service\n"
               "  --content DIR   content folder (default: beside the program, else the source tree)\n"
               "  --validate-content  read every content file, print each fault, exit 1 on any\n");
}

bool ParseInt(std::string_view text, long long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  std::string s(text);
  out = std::strtoll(s.c_str(), &end, 10);
  return end && *end == '\0';
}

std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    long long number = 0;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames") {
      auto v = value();
      if (!v || !ParseInt(*v, number) || number < 0) return std::nullopt;
      options.frames = static_cast<int>(number);
    } else if (arg == "--data-dir") {
      auto v = value();
      if (!v || v->empty()) return std::nullopt;
      options.dataDir = std::string(*v);
    } else if (arg == "--seed") {
      auto v = value();
      if (!v || !ParseInt(*v, number) || number < 0) return std::nullopt;
      options.seed = static_cast<unsigned>(number);
    } else if (arg == "--content") {
      auto v = value();
      if (!v || v->empty()) return std::nullopt;
      options.contentDir = std::string(*v);
    } else if (arg == "--validate-content") {
      options.validateContent = true;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  auto options = Parse(argc, argv);
  if (!options) {
    PrintUsage();
    return 2;
  }
  if (!options->dataDir.empty()) platform::Application::SetPersistentDataPath(options->dataDir);

  if (!options->contentDir.empty()) platform::Content::SetRoot(options->contentDir);

  Kordel::Script::RegisterFoundationTypes();
  platform::Engine engine;
  if (options->validateContent) {
    auto errors = platform::ValidateContent();
    for (const auto& error : errors.All()) std::printf("%s\n", error.ToString().c_str());
    std::printf("%zu content error(s) in %s\n", errors.Count(), platform::Content::Root().string().c_str());
    return errors.Empty() ? 0 : 1;
  }
  if (options->seed) platform::Random::InitState(*options->seed);
  platform::Log::Info("Ascendo headless: " + std::to_string(options->frames) + " frames");
  Kordel::Script::GameStart start;
  start.Begin();
  engine.AdvanceFrames(options->frames, 1.0 / 60.0);
  platform::Log::Info("Ascendo headless: ended in scene " + engine.ActiveScene().Name());
  engine.GoToBackground();  // saves what the game would save when the phone leaves it
  engine.SendApplicationQuit();
  return 0;
}
