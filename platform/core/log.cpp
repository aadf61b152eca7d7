#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

struct LogState {
  std::vector<ILogSink*> sinks;
  bool console = true;
};

LogState& State() {
  static LogState state;
  return state;
}

void WriteConsole(const LogEntry& entry) {
  FILE* out = entry.level == LogLevel::Info ? stdout : stderr;
  if (entry.level == LogLevel::Info) {
    std::fprintf(out, "%s\n", entry.text.c_str());
  } else {
    std::fprintf(out, "%s: %s\n", ToString(entry.level), entry.text.c_str());
  }
  std::fflush(out);
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    case LogLevel::Exception: return "Exception";
  }
  return "Unknown";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Exception(std::string_view text) { Write(LogLevel::Exception, text); }

void Log::Exception(const std::exception& error, std::string_view context) {
  std::string text;
  if (!context.empty()) {
    text.append(context);
    text.append(": ");
  }
  text.append(error.what());
  Write(LogLevel::Exception, text);
}

void Log::Write(LogLevel level, std::string_view text) {
  LogEntry entry{level, std::string(text)};
  auto& state = State();
  if (state.console) WriteConsole(entry);
  // A sink may remove itself while writing, so walk a copy.
  auto sinks = state.sinks;
  for (ILogSink* sink : sinks) sink->Write(entry);
}

void Log::AddSink(ILogSink* sink) { State().sinks.push_back(sink); }

void Log::RemoveSink(ILogSink* sink) {
  auto& sinks = State().sinks;
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }
bool Log::ConsoleEnabled() { return State().console; }

LogCapture::LogCapture(bool muteConsole) {
  if (muteConsole && Log::ConsoleEnabled()) {
    Log::SetConsoleEnabled(false);
    restoreConsole_ = true;
  }
  Log::AddSink(this);
}

LogCapture::~LogCapture() {
  Log::RemoveSink(this);
  if (restoreConsole_) Log::SetConsoleEnabled(true);
}

void LogCapture::Write(const LogEntry& entry) { entries_.push_back(entry); }

std::vector<std::string> LogCapture::Lines() const {
  std::vector<std::string> lines;
  for (const auto& e : entries_) lines.push_back(e.text);
  return lines;
}

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
  std::vector<std::string> lines;
  for (const auto& e : entries_)
    if (e.level == level) lines.push_back(e.text);
  return lines;
}

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
    return e.level == level && e.text.find(fragment) != std::string::npos;
  });
}

std::size_t LogCapture::Count(LogLevel level) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace platform
