#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace platform::render {

namespace {

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

std::shared_ptr<RenderTexture>& ActiveSlot() {
  static std::shared_ptr<RenderTexture> active;
  return active;
}

std::map<std::string, std::weak_ptr<Sprite>, std::less<>>& SpriteNames() {
  static std::map<std::string, std::weak_ptr<Sprite>, std::less<>> names;
  return names;
}

}  // namespace

// ---------------------------------------------------------------- Texture

Texture::Texture(int width, int height, int layers)
    : width_(std::max(0, width)), height_(std::max(0, height)), layers_(std::max(1, layers)) {
  Allocate();
}

void Texture::Allocate() {
  pixels_.assign(LayerBytes() * static_cast<std::size_t>(layers_), 0);
  uniform_.reset();
  destroyed_ = false;
  MarkChanged();
}

const std::uint8_t* Texture::LayerData(int layer) const {
  if (layer < 0 || layer >= layers_ || pixels_.empty()) return nullptr;
  return pixels_.data() + LayerBytes() * static_cast<std::size_t>(layer);
}

std::uint8_t* Texture::LayerData(int layer) {
  uniform_.reset();
  return const_cast<std::uint8_t*>(static_cast<const Texture*>(this)->LayerData(layer));
}

Color Texture::GetPixel(int x, int y, int layer) const {
  const std::uint8_t* data = LayerData(layer);
  if (!data || width_ == 0 || height_ == 0) return Color::Clear();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* p = data + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c, int layer) {
  std::uint8_t* data = LayerData(layer);
  if (!data || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = data + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = Byte(c.a);
  MarkChanged();
}

void Texture::Fill(Color c, int layer) {
  const std::uint8_t rgba[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  std::uint32_t packed = 0;
  std::memcpy(&packed, rgba, 4);
  const bool whole = layer < 0 || (layer == 0 && layers_ == 1);
  if (!(whole && uniform_ == packed)) {
    for (int l = 0; l < layers_; ++l) {
      if (layer >= 0 && l != layer) continue;
      std::uint8_t* data = pixels_.empty() ? nullptr : pixels_.data() + LayerBytes() * static_cast<std::size_t>(l);
      const std::size_t bytes = LayerBytes();
      if (!data || bytes == 0) continue;
      // One pixel, then the filled part copied onto the rest, doubling.
      std::memcpy(data, rgba, 4);
      for (std::size_t done = 4; done < bytes; done *= 2) std::memcpy(data + done, data, std::min(done, bytes - done));
    }
  }
  if (whole)
    uniform_ = packed;
  else if (layer < layers_)
    uniform_.reset();
  MarkChanged();
}

void Texture::Destroy() {
  pixels_.clear();
  uniform_.reset();
  pixels_.shrink_to_fit();
  destroyed_ = true;
  MarkChanged();
}

// ---------------------------------------------------------------- Texture2D

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
  auto active = RenderTexture::Active();
  if (!active || !active->IsCreated()) return;
  int x0 = static_cast<int>(source.x), y0 = static_cast<int>(source.y);
  for (int y = 0; y < static_cast<int>(source.height); ++y)
    for (int x = 0; x < static_cast<int>(source.width); ++x) {
      int sx = x0 + x, sy = y0 + y, dx = destX + x, dy = destY + y;
      if (sx < 0 || sy < 0 || sx >= active->Width() || sy >= active->Height()) continue;
      if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
      std::memcpy(LayerData(0) + (static_cast<std::size_t>(dy) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(dx)) * 4,
                  active->LayerData(0) + (static_cast<std::size_t>(sy) * static_cast<std::size_t>(active->Width()) + static_cast<std::size_t>(sx)) * 4, 4);
    }
  MarkChanged();
}

// ---------------------------------------------------------------- RenderTexture

RenderTexture::RenderTexture(int width, int height, int depthBits, TextureDimension dimension, int layers)
    : depth_(depthBits), dimension_(dimension) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  layers_ = dimension == TextureDimension::Tex2DArray ? std::max(1, layers) : 1;
}

bool RenderTexture::Create() {
  if (created_) return true;
  if (width_ <= 0 || height_ <= 0) return false;
  if (dimension_ != TextureDimension::Tex2DArray) layers_ = 1;
  Allocate();
  created_ = true;
  return true;
}

void RenderTexture::Release() {
  pixels_.clear();
  uniform_.reset();
  pixels_.shrink_to_fit();
  created_ = false;
  MarkChanged();
}

std::shared_ptr<RenderTexture> RenderTexture::Active() { return ActiveSlot(); }
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) { ActiveSlot() = std::move(texture); }

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits) {
  auto texture = std::make_shared<RenderTexture>(width, height, depthBits);
  texture->SetName("TempBuffer " + std::to_string(width) + "x" + std::to_string(height));
  texture->Create();
  return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
  if (!texture) return;
  if (ActiveSlot() == texture) ActiveSlot().reset();
  texture->Release();
}

// ---------------------------------------------------------------- Graphics

void Graphics::Blit(const Texture& source, Texture& dest) {
  if (auto* rt = dynamic_cast<RenderTexture*>(&dest)) rt->Create();
  const std::uint8_t* from = source.LayerData(0);
  std::uint8_t* to = dest.LayerData(0);
  if (!from || !to || dest.Width() == 0 || dest.Height() == 0) return;
  if (source.Width() == dest.Width() && source.Height() == dest.Height()) {
    std::memcpy(to, from, dest.LayerBytes());
  } else {
    for (int y = 0; y < dest.Height(); ++y) {
      int sy = y * source.Height() / dest.Height();
      for (int x = 0; x < dest.Width(); ++x) {
        int sx = x * source.Width() / dest.Width();
        std::memcpy(to + (static_cast<std::size_t>(y) * static_cast<std::size_t>(dest.Width()) + static_cast<std::size_t>(x)) * 4,
                    from + (static_cast<std::size_t>(sy) * static_cast<std::size_t>(source.Width()) + static_cast<std::size_t>(sx)) * 4, 4);
      }
    }
  }
  dest.MarkChanged();
}

bool Graphics::CopyTexture(const Texture& source, int sourceLayer, Texture& dest, int destLayer) {
  if (auto* rt = dynamic_cast<RenderTexture*>(&dest)) rt->Create();
  if (source.Width() != dest.Width() || source.Height() != dest.Height()) return false;
  const std::uint8_t* from = source.LayerData(sourceLayer);
  std::uint8_t* to = dest.LayerData(destLayer);
  if (!from || !to) return false;
  std::memcpy(to, from, dest.LayerBytes());
  dest.MarkChanged();
  return true;
}

// ---------------------------------------------------------------- Sprite

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot) {
  static int made = 0;
  auto sprite = std::make_shared<Sprite>();
  sprite->name_ = texture && !texture->Name().empty() ? texture->Name() : "Sprite " + std::to_string(++made);
  sprite->texture_ = std::move(texture);
  sprite->rect_ = rect;
  sprite->pivot_ = pivot;
  auto& names = SpriteNames();
  std::erase_if(names, [](const auto& entry) { return entry.second.expired(); });
  names[sprite->name_] = sprite;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Find(std::string_view name) {
  auto& names = SpriteNames();
  auto it = names.find(name);
  return it == names.end() ? nullptr : it->second.lock();
}

}  // namespace platform::render
