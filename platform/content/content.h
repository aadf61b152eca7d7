#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Where the authored content lives: set explicitly, else `<exe dir>/content`, else the
// source tree's content folder.
class Content {
 public:
  static std::filesystem::path Root();
  // Also forgets every loaded asset and index of the previous root.
  static void SetRoot(std::filesystem::path dir);
  // Back to finding the folder on its own.
  static void ResetRoot();
  // A file as errors name it: the root folder's name and the path below it
  // ("content/Scenes/1.MetaScene.json").
  static std::string DisplayName(const std::filesystem::path& file);
};

}  // namespace platform
