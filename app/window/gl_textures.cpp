#include "app/window/gl_textures.h"

#include <SDL_opengl.h>

#include "platform/render/texture.h"

namespace ascendo::window {

GlTextures::~GlTextures() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.name);
}

unsigned GlTextures::Get(const std::shared_ptr<platform::render::Texture>& texture) {
  if (!texture || texture->IsDestroyed() || !texture->LayerData(0) || texture->Width() <= 0 || texture->Height() <= 0)
    return 0;
  Entry& entry = entries_[texture.get()];
  entry.seen = true;
  if (entry.name && entry.owner.lock() == texture && entry.version == texture->Version()) return entry.name;
  if (!entry.name) glGenTextures(1, &entry.name);
  glBindTexture(GL_TEXTURE_2D, entry.name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->LayerData(0));
  glBindTexture(GL_TEXTURE_2D, 0);
  entry.owner = texture;
  entry.version = texture->Version();
  return entry.name;
}

void GlTextures::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.seen) {
      it->second.seen = false;
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.name);
    it = entries_.erase(it);
  }
}

}  // namespace ascendo::window
