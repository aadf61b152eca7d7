#include "foundation/contracts/analytics_stand_in.h"

#include <fstream>
#include <limits>

#include "platform/engine/application.h"
#include "platform/core/log.h"
#include "platform/engine/stored_settings.h"

namespace Kordel::Script::Analytics {

namespace {
constexpr const char* kStartsKey = "AnalyticsStartCount";
}

AnalyticsStandIn::AnalyticsStandIn() { SetInstance(this); }
AnalyticsStandIn::~AnalyticsStandIn() {
  if (Instance() == this) SetInstance(nullptr);
}

std::filesystem::path AnalyticsStandIn::EventsFile() const {
  return std::filesystem::path(platform::Application::PersistentDataPath()) / "analytics" / "events.jsonl";
}

void AnalyticsStandIn::Write(const std::string& event, platform::codec::Json params) {
  platform::codec::Json line = platform::codec::Json::object();
  line["event"] = event;
  line["params"] = std::move(params);
  std::error_code error;
  std::filesystem::create_directories(EventsFile().parent_path(), error);
  std::ofstream out(EventsFile(), std::ios::app | std::ios::binary);
  if (!out) {
    platform::Log::Warning("[Analytics] cannot write " + EventsFile().string());
    return;
  }
  out << line.dump() << '\n';
}

void AnalyticsStandIn::Initialize(platform::DateTime now) {
  Write("analytics_initialized", {{"time", now.ToIsoString()}});
}

void AnalyticsStandIn::SendAppLoadingEvent(const std::string& step, double stepSeconds, float totalSeconds) {
  Write("game_loading", {{"step", step}, {"step_time", stepSeconds}, {"total_time", totalSeconds}});
}

bool AnalyticsStandIn::IsFirstLaunch() const { return platform::StoredSettings::GetInt(kStartsKey, 0) == 0; }

void AnalyticsStandIn::TrackStartGame() {
  int starts = platform::StoredSettings::GetInt(kStartsKey, 0);
  if (starts == 0) Write("first_open", platform::codec::Json::object());
  // Counts up to the largest int and stays there.
  if (starts < std::numeric_limits<int>::max()) ++starts;
  platform::StoredSettings::SetInt(kStartsKey, starts);
  platform::StoredSettings::Save();
}

void AnalyticsStandIn::SendPanelShowEvent(const std::string& panelName) { Write("panel_show", {{"panel", panelName}}); }

void AnalyticsStandIn::SendCurrencyChangedEvent(const std::string& currencyType, const std::string& operationType,
                                                int count, const std::string& description,
                                                const std::string& sourceType, const std::string& itemName) {
  Write("currency_changed", {{"currency_type", currencyType},
                             {"operation_type", operationType},
                             {"count", count},
                             {"description", description},
                             {"source_type", sourceType},
                             {"item_name", itemName}});
}

void AnalyticsStandIn::SendSetEmotionEvent(const std::string& name) { Write("set_emotion", {{"name", name}}); }

void AnalyticsStandIn::SendOpenEmotionEvent(const std::string& name, const std::string& source) {
  Write("open_emotion", {{"name", name}, {"source", source}});
}

void AnalyticsStandIn::SendAddTicketEvent(const std::string& source, int amount) {
  Write("add_ticket", {{"source", source}, {"amount", amount}});
}

void AnalyticsStandIn::SendCollectedMapItemEvent(const std::string& location, Data::ProgressCollectableItemType type,
                                                 const std::string& itemId) {
  std::string typeName = std::to_string(static_cast<int>(type));
  for (const auto& member : Data::EnumMembers(type))
    if (member.value == type) typeName = std::string(member.name);
  Write("collected_map_item", {{"location_name", location}, {"item_type", typeName}, {"item_name", itemId}});
}

}  // namespace Kordel::Script::Analytics
