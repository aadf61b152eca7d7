#pragma once

namespace Kordel::Script::Installers {

// The start-up installers, for content files. Safe to call more than once.
void RegisterInstallerTypes();

}  // namespace Kordel::Script::Installers
