#include "services/analytics/local_analytics_service_item.h"

#include <system_error>

#include "platform/core/log.h"
#include "platform/engine/application.h"
#include "platform/engine/time.h"
#include "services/analytics/analytics_parameters.h"

namespace Project::Scripts::Analytics {

using Kordel::Script::Analytics::AppendJsonDouble;
using Kordel::Script::Analytics::AppendJsonString;

std::filesystem::path LocalAnalyticsServiceItem::DefaultFile() {
  return std::filesystem::path(platform::Application::PersistentDataPath()) / FileName;
}

LocalAnalyticsServiceItem::LocalAnalyticsServiceItem(std::filesystem::path file) : _file(std::move(file)) {
  _line.reserve(512);
}

LocalAnalyticsServiceItem::~LocalAnalyticsServiceItem() {
  if (_stream) std::fclose(_stream);
}

bool LocalAnalyticsServiceItem::Open() {
  if (_stream) return true;
  if (_failed) return false;
  std::error_code error;
  std::filesystem::create_directories(_file.parent_path(), error);
  _stream = std::fopen(_file.c_str(), "ab");
  if (!_stream) {
    _failed = true;
    platform::Log::Warning("[LocalAnalytics] cannot write " + _file.string() + "; events are not recorded");
  }
  return _stream != nullptr;
}

void LocalAnalyticsServiceItem::SendEvent(std::string_view eventName,
                                          const Kordel::Script::Analytics::AnalyticsDictionary& parameters) {
  if (!Open()) return;
  _line.clear();
  _line.append("{\"event\":");
  AppendJsonString(_line, eventName);
  _line.append(",\"time\":");
  AppendJsonDouble(_line, platform::Time::GameTime());
  _line.append(",\"params\":");
  parameters.AppendJson(_line);
  _line.append("}\n");
  // Flushed per line, so that a reader sees each event as soon as it is sent.
  if (std::fwrite(_line.data(), 1, _line.size(), _stream) != _line.size() || std::fflush(_stream) != 0) {
    platform::Log::Warning("[LocalAnalytics] cannot write " + _file.string() + "; events are not recorded");
    std::fclose(_stream);
    _stream = nullptr;
    _failed = true;
  }
}

}  // namespace Project::Scripts::Analytics
