#pragma once

#include <string>
#include <string_view>

#include "foundation/save/save_settings.h"

namespace KV::Lumo::SaveSystem::detail {

// JSON text to file text: compression, then security, except that Gzip with Base64 keeps the
// gzip output's single Base64 layer. Throws SaveException with the failed step's text.
std::string EncodeForFile(std::string_view json, const SaveSettings& settings);
// The reverse: file text back to JSON text.
std::string DecodeFromFile(std::string_view text, const SaveSettings& settings);

}  // namespace KV::Lumo::SaveSystem::detail
