// The player's settings file as it is read at start: any content reads as some settings (the
// damaged file is ignored), and saving them again works.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "platform/codec/files.h"
#include "platform/engine/application.h"
#include "platform/engine/stored_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    platform::Application::SetPersistentDataPath(ascendo::fuzz::ScratchFolder());
    return true;
  }();
  (void)ready;
  platform::codec::WriteFile(platform::StoredSettings::FilePath(), ascendo::fuzz::AsText(data, size));
  platform::StoredSettings::Reload();
  for (const char* key : {"AnalyticsStartCount", "Sound", "Music", "Language"}) {
    (void)platform::StoredSettings::HasKey(key);
    (void)platform::StoredSettings::GetInt(key, 1);
    (void)platform::StoredSettings::GetFloat(key, 0.5f);
    (void)platform::StoredSettings::GetString(key, "none");
  }
  platform::StoredSettings::SetInt("AnalyticsStartCount", platform::StoredSettings::GetInt("AnalyticsStartCount") / 2);
  platform::StoredSettings::Save();
  return 0;
}
