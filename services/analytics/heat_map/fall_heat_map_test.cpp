#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/testing/temp_folder.h"
#include "services/analytics/heat_map/fall_heat_map.h"

namespace Kordel::Script::Analytics::HeatMap {
namespace {

std::shared_ptr<platform::Template> Marker(const std::string& name) {
  return std::make_shared<platform::Template>(
      "Dev/" + name, "Dev/" + name + ".json", "",
      platform::codec::ParseJson(R"({"objects": [{"name": ")" + name + R"("}]})"));
}

class FallHeatMapTest : public ::testing::Test {
 protected:
  FallHeatMapTest() {
    map = &platform::GameObject::Create("HeatMap").AddComponent<FallHeatMap>();
    map->_red = Marker("RedMarker");
    map->_yellow = Marker("YellowMarker");
    map->_green = Marker("GreenMarker");
    map->csvFile = (std::filesystem::path(folder.Path()) / "falls.csv").string();
  }
  void Write(const std::string& csv) { std::ofstream(map->csvFile) << csv; }
  int Markers(const std::string& group) const {
    platform::Transform* parent = map->GetTransform().Find(group);
    return parent ? parent->ChildCount() : -1;
  }

  platform::Engine engine;
  platform::testing::TempFolder folder;
  platform::LogCapture log{true};
  FallHeatMap* map = nullptr;
};

// Two heading lines, then one row per position: cells 2-4 hold "(x, y, z)", cell 9 the falls.
TEST_F(FallHeatMapTest, PlacesOneMarkerPerRowByItsFallCount) {
  const std::string heading = "map,checkpoint,position,,,a,b,c,d,count\nForest,,,,,,,,,\n";
  Write(heading + "Forest,1,\"(1.50, 2.00, -3.25)\",,,,,7\n"
                  "Forest,2,\"(0.00, 1.00, 0.00)\",,,,,1\n"
                  "Forest,3,\"(4.00, 1.00, 2.00)\",,,,,3\n");
  map->Read();
  EXPECT_EQ(Markers("Red"), 1);
  EXPECT_EQ(Markers("Yellow"), 1);
  EXPECT_EQ(Markers("Green"), 1);
  const platform::Vector3 red = map->GetTransform().Find("Red")->GetChild(0).Position();
  EXPECT_FLOAT_EQ(red.x, 1.5f);
  EXPECT_FLOAT_EQ(red.z, -3.25f);
  EXPECT_TRUE(log.Contains("position: (1.5, 2, -3.25), count: 7"));

  // Without the final line feed the last row still counts; a row without a position is skipped;
  // reading again replaces the markers.
  Write(heading + "Forest,1,\"(1.50, 2.00, -3.25)\",,,,,9\nbroken row\nForest,4,\"(5, 5, 5)\",,,,,6");
  map->Read();
  EXPECT_EQ(Markers("Red"), 2);
  EXPECT_EQ(Markers("Yellow"), 0);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "line 3 is no position with a count"));

  map->Clear();
  EXPECT_EQ(Markers("Red"), -1);
}

}  // namespace
}  // namespace Kordel::Script::Analytics::HeatMap
