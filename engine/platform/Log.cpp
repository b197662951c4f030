/*
 * Turns each message into one printable line and hands it to the current sink. The three log calls
 * share one path: emit escapes the text, then passes it to the function held in sink(), which is
 * stderrSink until setLogSink swaps it. LogCapture uses the same swap to collect lines while it
 * lives, so what it stores is already escaped.
 */
#include "engine/platform/Log.h"
#include <cstdio>

namespace mk {
namespace {
void stderrSink(LogLevel level, std::string_view message) {
    const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
    // A string_view need not end in a zero byte, so the length goes along as the precision.
    std::fprintf(stderr, "[murkhold %s] %.*s\n", tag, int(message.size()), message.data());
}
LogSink& sink() {
    // Built at the first call, so code that logs during static initialisation still finds a sink.
    static LogSink current = stderrSink;
    return current;
}

void appendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static constexpr char hex[] = "0123456789abcdef";
    out += prefix;
    // Highest digit first, at a fixed width: 0x1b with 2 digits takes shift 4 for "1", then shift
    // 0 for "b".
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += hex[(value >> shift) & 0xF];
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t sequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t minimum = 0, cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, cp = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as malformed.
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms and surrogates have well-formed bits but are refused here: E0 80 80 gives 0,
    // below 0x800, and ED A0 80 gives 0xD800.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

void emit(LogLevel level, std::string_view message) {
    sink()(level, escapeForLog(message));
}

} // namespace

std::string escapeForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            out += char(byte);
            ++i;
        } else if (byte == '\n') {
            out += "\\n", ++i;
        } else if (byte == '\r') {
            out += "\\r", ++i;
        } else if (byte == '\t') {
            out += "\\t", ++i;
        } else if (byte < 0x80) {
            appendHex(out, "\\x", byte, 2), ++i; // other C0 controls and DEL
        } else if (const std::size_t length = sequenceLength(text.substr(i))) {
            const auto second = static_cast<unsigned char>(text[i + 1]);
            // After a lead byte of C2 the second byte equals the code point: C2 9B decodes to
            // 0x9B, so it can be printed directly.
            if (byte == 0xC2 && second < 0xA0)
                appendHex(out, "\\u00", second, 2); // C1 controls U+0080 to U+009F
            else
                out.append(text.substr(i, length));
            i += length;
        } else {
            // Steps over one byte only, so a valid sequence right behind a bad byte is still
            // recognised.
            appendHex(out, "\\x", byte, 2), ++i;
        }
    }
    return out;
}

void logInfo(std::string_view m) {
    emit(LogLevel::Info, m);
}
void logWarning(std::string_view m) {
    emit(LogLevel::Warning, m);
}
void logError(std::string_view m) {
    emit(LogLevel::Error, m);
}

LogSink setLogSink(LogSink s) {
    LogSink old = sink();
    // An empty function puts stderr back, so emit has a callable sink.
    sink() = s ? std::move(s) : LogSink(stderrSink);
    return old;
}

LogCapture::LogCapture() {
    previous_ = setLogSink([this](LogLevel, std::string_view m) { lines_.emplace_back(m); });
}
LogCapture::~LogCapture() {
    // Captures that overlap must end in reverse order, since each one puts back the sink it found.
    setLogSink(previous_);
}
bool LogCapture::contains(std::string_view part) const {
    for (const auto& l : lines_)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

} // namespace mk
