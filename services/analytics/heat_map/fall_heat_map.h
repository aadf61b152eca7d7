#pragma once

#include <string>

#include "platform/content/asset.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace Kordel::Script::Analytics::HeatMap {

// A developer tool: reads an export of the players' falls (one row per position with its fall
// count) and places a red, yellow or green marker at each position, grouped under three objects.
// Read and Clear run from the developer console.
class FallHeatMap final : public platform::Behaviour {
 public:
  // The CSV file: an absolute path, or one relative to the content folder.
  std::string csvFile;
  platform::AssetRef<platform::Template> _red, _yellow, _green;
  platform::Ref<platform::Transform> _redParent, _yellowParent, _greenParent;
  std::string _redName = "Red";
  std::string _yellowName = "Yellow";
  std::string _greenName = "Green";

  // Rows from the third on: cells 2, 3 and 4 are the position (point decimals, parentheses and
  // quotes allowed), cell 9 the number of falls there. Six or more is red, under two green.
  void Read();
  void Clear();
};

}  // namespace Kordel::Script::Analytics::HeatMap
