#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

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

ConsoleColour ColourOf(FILE* stream) {
  return ConsoleColourFor(::isatty(::fileno(stream)) == 1, std::getenv("TERM"), std::getenv("NO_COLOR"),
                          std::getenv("COLORTERM"));
}

void WriteConsole(const LogEntry& entry) {
  FILE* out = entry.level == LogLevel::Info ? stdout : stderr;
  // Asked once per stream: whether it is a terminal does not change while the game runs.
  static const ConsoleColour outColour = ColourOf(stdout);
  static const ConsoleColour errColour = ColourOf(stderr);
  const std::string line = ConsoleLine(entry, out == stdout ? outColour : errColour);
  std::fprintf(out, "%s\n", line.c_str());
  std::fflush(out);
}

struct Rgb {
  int r, g, b;
};

bool HexDigit(char c, int& value) {
  if (c >= '0' && c <= '9') value = c - '0';
  else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  else return false;
  return true;
}

// "#RGB", "#RRGGBB", "#RRGGBBAA" (alpha ignored) or a colour name of the rich-text markup.
bool ParseColour(std::string_view text, Rgb& out) {
  if (!text.empty() && text.front() == '#') {
    text.remove_prefix(1);
    std::vector<int> digits;
    for (char c : text) {
      int d = 0;
      if (!HexDigit(c, d)) return false;
      digits.push_back(d);
    }
    if (digits.size() == 3 || digits.size() == 4) {
      out = {digits[0] * 17, digits[1] * 17, digits[2] * 17};
      return true;
    }
    if (digits.size() == 6 || digits.size() == 8) {
      out = {digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]};
      return true;
    }
    return false;
  }
  static const struct {
    const char* name;
    Rgb rgb;
  } kNames[] = {
      {"aqua", {0, 255, 255}},     {"black", {0, 0, 0}},          {"blue", {0, 0, 255}},
      {"brown", {165, 42, 42}},    {"cyan", {0, 255, 255}},       {"darkblue", {0, 0, 160}},
      {"fuchsia", {255, 0, 255}},  {"green", {0, 128, 0}},        {"grey", {128, 128, 128}},
      {"lightblue", {173, 216, 230}}, {"lime", {0, 255, 0}},      {"magenta", {255, 0, 255}},
      {"maroon", {128, 0, 0}},     {"navy", {0, 0, 128}},         {"olive", {128, 128, 0}},
      {"orange", {255, 165, 0}},   {"purple", {128, 0, 128}},     {"red", {255, 0, 0}},
      {"silver", {192, 192, 192}}, {"teal", {0, 128, 128}},       {"white", {255, 255, 255}},
      {"yellow", {255, 255, 0}},
  };
  for (const auto& entry : kNames) {
    if (text == entry.name) {
      out = entry.rgb;
      return true;
    }
  }
  return false;
}

std::string Foreground(const Rgb& c, ConsoleColour colour) {
  if (colour == ConsoleColour::TrueColour)
    return "\x1b[38;2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" + std::to_string(c.b) + "m";
  auto level = [](int v) { return (v * 5 + 127) / 255; };  // to the 6x6x6 cube
  return "\x1b[38;5;" + std::to_string(16 + 36 * level(c.r) + 6 * level(c.g) + level(c.b)) + "m";
}

}  // namespace

ConsoleColour ConsoleColourFor(bool isTerminal, const char* term, const char* noColour, const char* colourTerm) {
  if (!isTerminal || !term || !*term || std::string_view(term) == "dumb") return ConsoleColour::None;
  if (noColour && *noColour) return ConsoleColour::None;
  if (colourTerm && (std::string_view(colourTerm) == "truecolor" || std::string_view(colourTerm) == "24bit"))
    return ConsoleColour::TrueColour;
  return ConsoleColour::Palette256;
}

std::string MarkupToAnsi(std::string_view text, ConsoleColour colour) {
  if (colour == ConsoleColour::None) return std::string(text);
  std::string out;
  out.reserve(text.size() + 16);
  std::vector<Rgb> colours;  // open colour tags, innermost last
  int bold = 0, italic = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('<', at);
    if (open == std::string_view::npos) {
      out.append(text.substr(at));
      break;
    }
    out.append(text.substr(at, open - at));
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) {
      out.append(text.substr(open));
      break;
    }
    const std::string_view tag = text.substr(open + 1, close - open - 1);
    bool hidden = true;
    Rgb rgb{};
    if (tag.substr(0, 6) == "color=" && ParseColour(tag.substr(6), rgb)) {
      colours.push_back(rgb);
      out += Foreground(rgb, colour);
    } else if (tag == "/color" && !colours.empty()) {
      colours.pop_back();
      out += colours.empty() ? std::string("\x1b[39m") : Foreground(colours.back(), colour);
    } else if (tag == "b") {
      ++bold;
      out += "\x1b[1m";
    } else if (tag == "/b" && bold > 0) {
      if (--bold == 0) out += "\x1b[22m";
    } else if (tag == "i") {
      ++italic;
      out += "\x1b[3m";
    } else if (tag == "/i" && italic > 0) {
      if (--italic == 0) out += "\x1b[23m";
    } else if (tag.substr(0, 5) == "size=" || tag == "/size") {
      // A console has one size; the tag just goes.
    } else {
      hidden = false;
    }
    if (!hidden) out.append(text.substr(open, close - open + 1));
    at = close + 1;
  }
  if (!colours.empty() || bold > 0 || italic > 0) out += "\x1b[0m";
  return out;
}

std::string ConsoleLine(const LogEntry& entry, ConsoleColour colour) {
  std::string text = MarkupToAnsi(entry.text, colour);
  if (entry.level == LogLevel::Info) return text;
  return std::string(ToString(entry.level)) + ": " + text;
}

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
