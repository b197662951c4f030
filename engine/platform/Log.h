#pragma once
// One place every module writes its log lines; hosts and tests may capture them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Every message goes out through escapeForLog, so text taken from a file can never start a line of
// its own or reach a terminal as a control sequence.
void logInfo(std::string_view message);
void logWarning(std::string_view message);
void logError(std::string_view message);

// The text with control characters written as escapes ("\n", "\t", "\x1b", "\u009b") and bytes that
// are not UTF-8 as "\xNN"; everything else stays as it is.
std::string escapeForLog(std::string_view text);

// Replaces the sink (stderr by default); returns the previous one.
LogSink setLogSink(LogSink sink);

// Collects log lines while it lives; tests use it to read what was logged.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view part) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

} // namespace mk
