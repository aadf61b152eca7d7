#include "platform/content/content.h"

#include <optional>
#include <system_error>

#include "platform/content/asset_database.h"

namespace platform {

namespace {
std::optional<std::filesystem::path>& Override() {
  static std::optional<std::filesystem::path> root;
  return root;
}

std::filesystem::path Discover() {
  std::error_code error;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    auto beside = exe.parent_path() / "content";
    if (std::filesystem::is_directory(beside, error)) return beside;
  }
#ifdef ASCENDO_SOURCE_DIR
  return std::filesystem::path(ASCENDO_SOURCE_DIR) / "content";
#else
  return std::filesystem::current_path(error) / "content";
#endif
}
}  // namespace

std::filesystem::path Content::Root() {
  if (!Override()) Override() = Discover();
  return *Override();
}

void Content::SetRoot(std::filesystem::path dir) {
  Override() = std::move(dir);
  AssetDatabase::Instance().Reset();
}

void Content::ResetRoot() {
  Override().reset();
  AssetDatabase::Instance().Reset();
}

std::string Content::DisplayName(const std::filesystem::path& file) {
  auto root = Root();
  std::error_code error;
  auto relative = std::filesystem::relative(file, root, error);
  if (error || relative.empty() || *relative.begin() == "..") return file.string();
  auto name = root.filename();
  if (name.empty()) name = root.parent_path().filename();
  return (name / relative).generic_string();
}

}  // namespace platform
