#pragma once

namespace Kordel::Script::Data {

// The application data saver, for content files. Safe to call more than once.
void RegisterAccountTypes();

}  // namespace Kordel::Script::Data
