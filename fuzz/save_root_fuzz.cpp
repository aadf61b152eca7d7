// The account root as the game reads it at start, under every compression and security setting:
// the first byte picks the setting, the rest is the file. Load must never crash or hang, whatever
// the file holds (it sets an unreadable root aside), and the saves after it must work.

#include <cstddef>
#include <cstdint>

#include "foundation/account/account_data_controller.h"
#include "foundation/save/local_storage.h"
#include "foundation/save/save_settings.h"
#include "fuzz/fuzz_support.h"
#include "platform/codec/files.h"
#include "platform/engine/application.h"

namespace {

namespace save = KV::Lumo::SaveSystem;

struct Setting {
  save::CompressionType compression;
  save::SecurityType security;
};
constexpr Setting kSettings[] = {
    {save::CompressionType::None, save::SecurityType::None}, {save::CompressionType::None, save::SecurityType::Base64},
    {save::CompressionType::None, save::SecurityType::Aes},  {save::CompressionType::Gzip, save::SecurityType::None},
    {save::CompressionType::Gzip, save::SecurityType::Base64}, {save::CompressionType::Gzip, save::SecurityType::Aes},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    platform::Application::SetPersistentDataPath(ascendo::fuzz::ScratchFolder());
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  const Setting setting = kSettings[data[0] % std::size(kSettings)];

  const std::string folder = save::LocalStorage::BasePath();
  std::filesystem::remove_all(folder);
  platform::codec::CreateDirectories(folder);
  platform::codec::WriteFile(save::LocalStorage::FilePath("AccountData", false),
                             ascendo::fuzz::AsText(data + 1, size - 1));

  Kordel::Script::Data::AccountDataController account;
  account.SetCompressionMode(setting.compression);
  account.SetSecurityMode(setting.security);
  account.SetPassword("fuzzing password");
  account.Load();
  // Whatever was loaded is clamped to what the game can work with, and saves again.
  account.ChangeCurrency(1, "fuzz", "fuzz", "fuzz", false);
  account.AddChallengeTickets(1, "fuzz");
  account.Save();
  return 0;
}
