#pragma once

namespace Kordel::Script::Services {

// The routine runner, for content files. Safe to call more than once.
void RegisterRuntimeTypes();

}  // namespace Kordel::Script::Services
