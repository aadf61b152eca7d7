#include "services/analytics/heat_map/fall_heat_map.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/codec/files.h"
#include "platform/content/content.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Analytics::HeatMap {

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (true) {
    const auto end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// The number in a cell, without parentheses, quotes and blanks. The export writes points for
// decimals whatever the device's culture, so it is read with the invariant one.
std::optional<double> Number(const std::vector<std::string>& cells, std::size_t index) {
  if (index >= cells.size()) return std::nullopt;
  std::string cleaned;
  for (char c : cells[index])
    if (c != '(' && c != ')' && c != '"' && c != ' ' && c != '\r') cleaned.push_back(c);
  return platform::ParseDouble(cleaned);
}

platform::Transform* Group(const std::string& name, platform::Transform& parent) {
  auto& object = platform::GameObject::Create(name, &parent);
  return &object.GetTransform();
}

}  // namespace

void FallHeatMap::Clear() {
  auto drop = [this](platform::Ref<platform::Transform>& field, const std::string& name) {
    platform::Transform* group = field.Get();
    if (!group) group = GetTransform().Find(name);
    if (group) platform::Object::DestroyNow(group->GetGameObject());
    field = nullptr;
  };
  drop(_redParent, _redName);
  drop(_yellowParent, _yellowName);
  drop(_greenParent, _greenName);
}

void FallHeatMap::Read() {
  Clear();
  std::filesystem::path path(csvFile);
  if (path.is_relative()) path = platform::Content::Root() / path;
  const platform::codec::FileReadResult file = platform::codec::ReadTextFile(path.string());
  if (!file.ok()) {
    platform::Log::Error("[FallHeatMap] cannot read " + path.string() + ": " + file.error);
    return;
  }
  std::vector<std::string> lines = Split(file.content, '\n');
  platform::Log::Info(file.content);
  platform::Log::Info(platform::Format("lines: {0}", lines.size()));
  // A file that ends in a line feed has an empty last line; one without it loses no row.
  while (!lines.empty() && (lines.back().empty() || lines.back() == "\r")) lines.pop_back();

  _redParent = Group(_redName, GetTransform());
  _yellowParent = Group(_yellowName, GetTransform());
  _greenParent = Group(_greenName, GetTransform());
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::vector<std::string> cells = Split(lines[i], ',');
    const auto x = Number(cells, 2), y = Number(cells, 3), z = Number(cells, 4), count = Number(cells, 9);
    if (!x || !y || !z || !count) {
      platform::Log::Warning(platform::Format("[FallHeatMap] line {0} is no position with a count: {1}", i, lines[i]));
      continue;
    }
    const platform::Vector3 position(static_cast<float>(*x), static_cast<float>(*y), static_cast<float>(*z));
    platform::Log::Info("i: " + std::to_string(i) + " " +
                        platform::Format("position: {0}, count: {1}",
                                         platform::Format("({0}, {1}, {2})", position.x, position.y, position.z),
                                         *count));
    const bool red = *count >= 6, green = *count < 2;
    const platform::AssetRef<platform::Template>& marker = red ? _red : green ? _green : _yellow;
    platform::Transform* parent = red ? _redParent.Get() : green ? _greenParent.Get() : _yellowParent.Get();
    if (!marker) {
      platform::Log::Warning("[FallHeatMap] no marker template for line " + std::to_string(i));
      continue;
    }
    platform::Instantiate(*marker, position, platform::Quaternion::Identity(), parent);
  }
}

}  // namespace Kordel::Script::Analytics::HeatMap
