/*
 * Turns the store's data into the bytes of a save file and back. Encoding makes the JSON text and
 * scrambles it when the format asks for that; decoding takes the same steps in reverse. When
 * unscrambling fails, the raw bytes are examined again to choose the error text that fits.
 */
#include "engine/store/SaveFormat.h"
#include "engine/store/Scramble.h"
#include <optional>

namespace mk {
namespace {

// How every save this game writes begins, once unscrambled.
constexpr std::string_view saveTextStart = R"({"StringData":)";

// True when the bytes stop inside a character's sequence and all before it is WTF-8: a file cut short.
bool endsInsideACharacter(std::string_view bytes) {
    for (std::size_t cut = 1; cut <= 3 && cut <= bytes.size(); ++cut) {
        const auto lead = static_cast<unsigned char>(bytes[bytes.size() - cut]);
        if ((lead & 0xC0) == 0x80) continue; // a continuation byte: look further back
        return lead >= 0xC2 && decodeWtf8(bytes.substr(0, bytes.size() - cut)).has_value();
    }
    return false;
}

bool startsLikeASave(std::string_view text) {
    // Only the shared length is compared, so a text cut after 3 characters still matches on those
    // 3. An empty text never matches.
    const std::size_t n = std::min(text.size(), saveTextStart.size());
    return n > 0 && text.substr(0, n) == saveTextStart.substr(0, n);
}

} // namespace

std::string encodeSaveFile(const SaveData& data, const SaveFormat& format) {
    std::string text = toSaveText(data);
    return format.scramble ? scrambleText(text, format.key) : text;
}

bool decodeSaveFile(std::string_view bytes, const SaveFormat& format, SaveData& out, std::string& error) {
    if (bytes.empty()) {
        error = "is empty";
        return false;
    }
    std::optional<std::string> text;
    if (format.scramble) {
        text = unscrambleText(bytes, format.key);
        if (!text) {
            if (endsInsideACharacter(bytes))
                error = "is cut short: it ends in the middle of a character, at byte " +
                        std::to_string(bytes.size());
            else if (!decodeWtf8(bytes))
                error = "holds bytes that no save of this game has (not UTF-8 text)";
            else
                error = "cannot be unscrambled with the configured key (written with another key?)";
            return false;
        }
    } else {
        text.emplace(bytes);
    }
    SaveData parsed;
    bool cutShort = false;
    // Parsing fills a local, which reaches the caller's data only after the whole text has parsed.
    if (!parseSaveText(*text, parsed, error, &cutShort)) {
        // The hint about another key needs a complete text with a foreign beginning; damage
        // further in keeps the parser's plain reason.
        if (format.scramble && !cutShort && !startsLikeASave(*text))
            error += " after unscrambling (written with another key?)";
        return false;
    }
    out = std::move(parsed);
    return true;
}

} // namespace mk
