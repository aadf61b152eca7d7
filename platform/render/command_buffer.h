#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform::render {

class Texture;
class RenderTexture;

// When a camera runs an attached command list.
enum class CameraEvent { AfterEverything = 19 };

// A named list of drawing commands a camera runs after it has drawn. Headless the copies are
// made on the in-memory pixels, and the list counts its runs for tests.
class CommandBuffer {
 public:
  struct Command {
    enum class Kind { Blit };
    Kind kind = Kind::Blit;
    std::shared_ptr<Texture> source;
    std::shared_ptr<RenderTexture> destination;
  };

  std::string name;

  // Copy source into destination (scaled to it).
  void Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination);
  void Clear() { commands_.clear(); }
  // Drops the commands and what they hold; a released list runs nothing.
  void Release();
  bool IsReleased() const { return released_; }

  const std::vector<Command>& Commands() const { return commands_; }
  int ExecutionCount() const { return executions_; }
  void Execute();

 private:
  std::vector<Command> commands_;
  bool released_ = false;
  int executions_ = 0;
};

}  // namespace platform::render
