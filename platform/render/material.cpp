#include "platform/render/material.h"

#include <algorithm>
#include <array>

namespace platform::render {

namespace {

template <typename List>
auto* FindNamed(List& list, std::string_view name) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.name == name; });
  return it == list.end() ? nullptr : &*it;
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
  static const std::array<Shader, 9> builtIn = {
      Shader{"Standard", false},           Shader{"Legacy Shaders/Diffuse", false}, Shader{"Mobile/Diffuse", false},
      Shader{"Unlit/Color", true},         Shader{"Unlit/Texture", true},           Shader{"Unlit/Transparent", true},
      Shader{"Sprites/Default", true},     Shader{"Particles/Standard Unlit", true}, Shader{"Skybox/Procedural", true}};
  for (const auto& shader : builtIn)
    if (shader.Name() == name) return &shader;
  return nullptr;
}

Material::Material(const Shader* shader) {
  if (shader) shader_ = shader->Name();
}

Material::Material(const Material& other)
    : ConfigAsset(),
      color(other.color),
      mainTexture(other.mainTexture),
      name_(other.Name() + " (Instance)"),
      shader_(other.shader_),
      floats_(other.floats_),
      colors_(other.colors_),
      textureOffsets_(other.textureOffsets_) {}

void Material::SetShader(const Shader* shader) {
  if (shader) shader_ = shader->Name();
}

bool Material::HasProperty(std::string_view name) const {
  return name == kColor || name == kMainTex || FindNamed(floats_, name) || FindNamed(colors_, name) ||
         FindNamed(textureOffsets_, name);
}

float Material::GetFloat(std::string_view name) const {
  const auto* p = FindNamed(floats_, name);
  return p ? p->value : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
  if (auto* p = FindNamed(floats_, name)) p->value = value;
  else floats_.push_back({std::string(name), value});
}

Color Material::GetColor(std::string_view name) const {
  if (name == kColor) return color;
  const auto* p = FindNamed(colors_, name);
  return p ? p->value : Color::Clear();
}

void Material::SetColor(std::string_view name, Color value) {
  if (name == kColor) color = value;
  else if (auto* p = FindNamed(colors_, name)) p->value = value;
  else colors_.push_back({std::string(name), value});
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  const auto* p = FindNamed(textureOffsets_, name);
  return p ? p->value : Vector2{};
}

void Material::SetTextureOffset(std::string_view name, Vector2 value) {
  if (auto* p = FindNamed(textureOffsets_, name)) p->value = value;
  else textureOffsets_.push_back({std::string(name), value});
}

}  // namespace platform::render
