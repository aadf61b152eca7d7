#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/asset.h"
#include "platform/core/math.h"

namespace platform::render {

void RegisterRenderContentTypes();

// RGBA, 8 bits a channel, rows from the bottom; one block of rows per layer. Pixels live in
// memory: headless nothing draws into them but clears and copies (see RenderSystem).
class Texture : public ConfigAsset {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Layers of a texture array; 1 otherwise.
  int Layers() const { return layers_; }
  const std::string& Name() const { return name_.empty() ? AssetName() : name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  Color GetPixel(int x, int y, int layer = 0) const;
  void SetPixel(int x, int y, Color colour, int layer = 0);
  void Fill(Color colour, int layer = -1);
  // One layer's bytes; empty once destroyed. The writable form forgets that the pixels are one
  // colour, as the caller may draw into them.
  const std::uint8_t* LayerData(int layer) const;
  std::uint8_t* LayerData(int layer);
  std::size_t LayerBytes() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4; }
  // Rises with every pixel change, so drawn copies know when to upload again.
  std::uint64_t Version() const { return version_; }
  void MarkChanged() { ++version_; }

  bool IsDestroyed() const { return destroyed_; }
  // Frees the pixels; the texture reads as destroyed.
  void Destroy();

 protected:
  Texture() = default;
  Texture(int width, int height, int layers);
  // Allocates the pixels for the current size, cleared.
  void Allocate();

  int width_ = 0, height_ = 0, layers_ = 1;
  std::vector<std::uint8_t> pixels_;
  bool destroyed_ = false;
  // Every layer holds this RGBA since the last whole fill: a camera cleared to the same colour
  // each frame (headless nothing draws after the clear) skips rewriting the pixels.
  std::optional<std::uint32_t> uniform_;

 private:
  friend void RegisterRenderContentTypes();
  std::string name_;
  std::uint64_t version_ = 0;
};

class Texture2D final : public Texture {
 public:
  Texture2D() = default;
  Texture2D(int width, int height) : Texture(width, height, 1) {}
  // Copies a rectangle of the active render texture (layer 0) to (destX, destY).
  void ReadPixels(Rect source, int destX, int destY);
  // Pixel writes are seen at once; kept for the usual call sequence.
  void Apply() { MarkChanged(); }
};

enum class TextureDimension { Tex2D = 2, Tex2DArray = 5 };

// A camera target or a copy target. A configuration asset when read from content (width,
// height, depth); the pixels are made by Create, or by the first use.
class RenderTexture final : public Texture {
 public:
  RenderTexture() = default;
  RenderTexture(int width, int height, int depthBits, TextureDimension dimension = TextureDimension::Tex2D,
                int layers = 1);

  int DepthBits() const { return depth_; }
  TextureDimension Dimension() const { return dimension_; }
  bool Create();
  bool IsCreated() const { return created_; }
  // Frees the pixels; Create makes them again.
  void Release();

  // The texture ReadPixels reads from.
  static std::shared_ptr<RenderTexture> Active();
  static void SetActive(std::shared_ptr<RenderTexture> texture);
  static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0);
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

 private:
  friend void RegisterRenderContentTypes();
  int depth_ = 24;
  TextureDimension dimension_ = TextureDimension::Tex2D;
  bool created_ = false;
};

class Graphics {
 public:
  // Copies source into dest, scaled to dest's size (nearest pixel), layer 0 to layer 0.
  static void Blit(const Texture& source, Texture& dest);
  // One layer into another of the same size; false when sizes or layers do not fit.
  static bool CopyTexture(const Texture& source, int sourceLayer, Texture& dest, int destLayer);
};

// A rectangle of a texture with a pivot; UI images name sprites, and the desktop window draws
// a named sprite's texture.
class Sprite {
 public:
  // Registered under the texture's name, else "Sprite <n>".
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot);
  // A live sprite by name, or null.
  static std::shared_ptr<Sprite> Find(std::string_view name);

  const std::string& Name() const { return name_; }
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  Rect GetRect() const { return rect_; }
  Vector2 Pivot() const { return pivot_; }

 private:
  std::string name_;
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
};

}  // namespace platform::render
