#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace platform::render {
class Texture;
}

namespace ascendo::window {

// GL copies of engine textures (sprites made at run time, render textures), uploaded again when
// a texture's pixels change and dropped when it is gone. Needs a current GL context.
class GlTextures {
 public:
  GlTextures() = default;
  ~GlTextures();
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  // The GL name of the texture's layer 0; 0 when it has no pixels.
  unsigned Get(const std::shared_ptr<platform::render::Texture>& texture);
  // Deletes copies not asked for since the last call.
  void EndFrame();

 private:
  struct Entry {
    std::weak_ptr<platform::render::Texture> owner;
    std::uint64_t version = 0;
    unsigned name = 0;
    bool seen = false;
  };
  std::unordered_map<const platform::render::Texture*, Entry> entries_;
};

}  // namespace ascendo::window
