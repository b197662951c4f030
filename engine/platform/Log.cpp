#include "engine/platform/Log.h"
#include <cstdio>

namespace mk {
namespace {
void stderrSink(LogLevel level, std::string_view message) {
    const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
    std::fprintf(stderr, "[murkhold %s] %.*s\n", tag, int(message.size()), message.data());
}
LogSink& sink() {
    static LogSink current = stderrSink;
    return current;
}
} // namespace

void logInfo(std::string_view m) {
    sink()(LogLevel::Info, m);
}
void logWarning(std::string_view m) {
    sink()(LogLevel::Warning, m);
}
void logError(std::string_view m) {
    sink()(LogLevel::Error, m);
}

LogSink setLogSink(LogSink s) {
    LogSink old = sink();
    sink() = s ? std::move(s) : LogSink(stderrSink);
    return old;
}

LogCapture::LogCapture() {
    previous_ = setLogSink([this](LogLevel, std::string_view m) { lines_.emplace_back(m); });
}
LogCapture::~LogCapture() {
    setLogSink(previous_);
}
bool LogCapture::contains(std::string_view part) const {
    for (const auto& l : lines_)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

} // namespace mk
