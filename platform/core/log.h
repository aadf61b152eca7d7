#pragma once

#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error, Exception };

const char* ToString(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
};

class ILogSink {
 public:
  virtual ~ILogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

// One line per event. Text is UTF-8 and kept verbatim, markup included.
class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Exception(std::string_view text);
  // "<context>: <what>" at exception level; context names the type and object where known.
  static void Exception(const std::exception& error, std::string_view context = {});
  static void Write(LogLevel level, std::string_view text);

  static void AddSink(ILogSink* sink);
  static void RemoveSink(ILogSink* sink);
  // The console sink (stdout for info, stderr otherwise) is on unless turned off.
  static void SetConsoleEnabled(bool enabled);
  static bool ConsoleEnabled();
};

// How a console stream shows the "<color=...>" markup of log lines.
enum class ConsoleColour { None, Palette256, TrueColour };

// A terminal that is not "dumb" shows colour unless NO_COLOR is set; COLORTERM "truecolor" or
// "24bit" says it takes 24-bit colour. Anything but a terminal gets the text as it is.
ConsoleColour ConsoleColourFor(bool isTerminal, const char* term, const char* noColour, const char* colourTerm);
// The text with its colour, bold, italic and size tags turned into ANSI escapes and hidden;
// unchanged for ConsoleColour::None. Tags it does not know stay as they are.
std::string MarkupToAnsi(std::string_view text, ConsoleColour colour);
// One console line: the level's prefix (none for info) and the text.
std::string ConsoleLine(const LogEntry& entry, ConsoleColour colour);

// Collects log entries while alive; tests read them line by line.
class LogCapture final : public ILogSink {
 public:
  explicit LogCapture(bool muteConsole = false);
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(const LogEntry& entry) override;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  std::vector<std::string> Lines() const;
  std::vector<std::string> Lines(LogLevel level) const;
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  std::size_t Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  bool restoreConsole_ = false;
};

}  // namespace platform
