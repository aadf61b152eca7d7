#pragma once

namespace Kordel::Script::Core::Sounds {

// The sound configuration, its clips, the manager with its template fields and the installers,
// for content files.
void RegisterSoundTypes();

}  // namespace Kordel::Script::Core::Sounds
