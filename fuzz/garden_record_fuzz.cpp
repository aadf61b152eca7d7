// The garden record as the garden reads it at start: the input is the JSON inside the gzip and
// Base64 layers, so the fuzzer works on the type names and the records. Load must never crash,
// hang or make a type the garden's list does not hold; the saves after it must not throw.

#include <cstddef>
#include <cstdint>

#include "foundation/save/local_storage.h"
#include "fuzz/fuzz_support.h"
#include "garden/data/garden_data_controller.h"
#include "platform/codec/base64.h"
#include "platform/codec/files.h"
#include "platform/codec/gzip.h"
#include "platform/engine/application.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace save = KV::Lumo::SaveSystem;
  using namespace Torvel::MiniGame::Garden;
  static const bool ready = [] {
    platform::Application::SetPersistentDataPath(ascendo::fuzz::ScratchFolder());
    return true;
  }();
  (void)ready;
  // The shipped list, with the state classes of the shops, beds, plants and boards.
  static GardenDataJsonSerializer serializer(GardenRecordTypes());

  const std::string folder = save::LocalStorage::BasePath();
  std::filesystem::remove_all(folder);
  platform::codec::CreateDirectories(folder);
  platform::codec::WriteFile(save::LocalStorage::FilePath(GardenDataController::Root, false),
                             platform::codec::Base64Encode(platform::codec::Gzip(ascendo::fuzz::AsText(data, size))));

  GardenDataController garden;
  garden._serializer = &serializer;
  garden.Initialize({.CoinsStartCount = 3});
  garden.SetCoinsCount(garden.GetCoinsCount() + 1);
  garden.RemoveItemData("fuzz");
  garden.SetProgressionIndex(garden.GetProgressionIndex());
  return 0;
}
