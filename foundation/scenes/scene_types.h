#pragma once

namespace KV::SomeProject::Infrastructure::SceneManager {

// The scene manager's placeholder and the environment loader, for content files. Safe to call
// more than once.
void RegisterSceneTypes();

}  // namespace KV::SomeProject::Infrastructure::SceneManager
