// One content document as the validator and the scene loader read it: configuration asset,
// template, scene or runtime keys. The input is the file's text; it is put under a scene's path,
// a template's path and the keys' path at once, so that one input reaches every kind of reader.
// Faults in the document are reported, never crashes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/bootstrap/foundation_types.h"
#include "fuzz/fuzz_support.h"
#include "platform/codec/json.h"
#include "platform/content/asset_database.h"
#include "platform/content/content.h"
#include "platform/content/content_validator.h"
#include "platform/engine/engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static platform::Engine* engine = [] {
    // Nothing on the disk: only the document under test is content.
    platform::Content::SetRoot(ascendo::fuzz::ScratchFolder() + "/no-content");
    Kordel::Script::RegisterFoundationTypes();
    return new platform::Engine;
  }();
  (void)engine;
  auto document = platform::codec::TryParseJson(ascendo::fuzz::AsText(data, size));
  if (!document) return 0;
  auto& database = platform::AssetDatabase::Instance();
  database.Reset();
  database.AddDocument("Scenes/Fuzz", *document);
  database.AddDocument("Configs/Fuzz", *document);
  database.AddDocument("Keys", std::move(*document));
  (void)platform::ValidateContent();
  return 0;
}
