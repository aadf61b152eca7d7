#include "platform/render/command_buffer.h"

#include "platform/render/texture.h"

namespace platform::render {

void CommandBuffer::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination) {
  if (released_) return;
  commands_.push_back({Command::Kind::Blit, std::move(source), std::move(destination)});
}

void CommandBuffer::Release() {
  commands_.clear();
  released_ = true;
}

void CommandBuffer::Execute() {
  if (released_) return;
  ++executions_;
  for (const auto& c : commands_)
    if (c.source && c.destination) Graphics::Blit(*c.source, *c.destination);
}

}  // namespace platform::render
