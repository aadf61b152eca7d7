#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/asset.h"
#include "platform/core/math.h"

namespace platform::render {

void RegisterRenderContentTypes();

// A shader by name. The desktop window lights everything but the unlit families.
class Shader {
 public:
  // One of the built-in shaders ("Standard", "Unlit/Color", ...), or null.
  static const Shader* Find(std::string_view name);
  const std::string& Name() const { return name_; }
  bool IsUnlit() const { return unlit_; }

  Shader(std::string name, bool unlit) : name_(std::move(name)), unlit_(unlit) {}

 private:
  std::string name_;
  bool unlit_;
};

struct MaterialFloat {
  std::string name;
  float value = 0;
};
struct MaterialColor {
  std::string name;
  Color value = Color::White();
};
struct MaterialTextureOffset {
  std::string name;
  Vector2 value{};
};

// A surface look: a shader, the main colour ("_Color") and named properties. A configuration
// asset when read from content. Copies (a renderer's own instance) get the name "<name> (Instance)".
class Material : public ConfigAsset {
 public:
  static constexpr const char* kColor = "_Color";
  static constexpr const char* kMainTex = "_MainTex";

  Material() = default;
  explicit Material(const Shader* shader);
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  // The asset name unless set.
  const std::string& Name() const { return name_.empty() ? AssetName() : name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  Color color = Color::White();
  // A texture or sprite name; empty draws the colour alone.
  std::string mainTexture;

  // Null when the name is none of the built-in shaders; the name is kept either way.
  const Shader* GetShader() const { return Shader::Find(shader_); }
  const std::string& ShaderName() const { return shader_; }
  void SetShader(const Shader* shader);

  bool HasProperty(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, Color value);
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureOffset(std::string_view name, Vector2 value);
  Vector2 MainTextureOffset() const { return GetTextureOffset(kMainTex); }
  void SetMainTextureOffset(Vector2 value) { SetTextureOffset(kMainTex, value); }

 private:
  friend void RegisterRenderContentTypes();
  std::string name_;
  std::string shader_ = "Standard";
  std::vector<MaterialFloat> floats_;
  std::vector<MaterialColor> colors_;
  std::vector<MaterialTextureOffset> textureOffsets_;
};

}  // namespace platform::render
