/*
 * Scrambles text by XORing its UTF-16 units with a repeating key, and undoes it the same way. The
 * XOR can leave surrogates without a partner, which UTF-8 cannot carry, so the scrambled units are
 * stored as WTF-8, which writes a lone surrogate as 3 bytes. Unscrambling decodes those bytes,
 * applies the key again and accepts the result only when its surrogates pair up.
 */
#include "engine/store/Scramble.h"
#include <iterator>
#include <utf8.h>

namespace mk {
namespace {

bool isHighSurrogate(char32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// True when the units are well-formed UTF-16 (every surrogate paired).
bool isValidUtf16(std::u16string_view units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t u = units[i];
        // The second half of a pair is skipped below, so a low surrogate met here has no partner.
        if (isLowSurrogate(u)) return false;
        if (isHighSurrogate(u)) {
            if (i + 1 >= units.size() || !isLowSurrogate(units[i + 1])) return false;
            ++i;
        }
    }
    return true;
}

// XOR is its own inverse: 0x41 with key unit 0x03 gives 0x42, and 0x42 with 0x03 gives 0x41 again.
// With a key of 3 units, the fourth text unit uses the first key unit again.
void xorWithKey(std::u16string& units, std::u16string_view key) {
    if (key.empty()) return;
    std::size_t k = 0;
    for (char16_t& unit : units) {
        unit = char16_t(unit ^ key[k]);
        if (++k == key.size()) k = 0;
    }
}

// Writes one code point (or a lone surrogate) at `out`; gives the position after it.
char* putCodePoint(char* out, char32_t cp) {
    if (cp < 0x80) {
        *out++ = char(cp);
    } else if (cp < 0x800) {
        *out++ = char(0xC0 | (cp >> 6));
        *out++ = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = char(0xE0 | (cp >> 12));
        *out++ = char(0x80 | ((cp >> 6) & 0x3F));
        *out++ = char(0x80 | (cp & 0x3F));
    } else {
        *out++ = char(0xF0 | (cp >> 18));
        *out++ = char(0x80 | ((cp >> 12) & 0x3F));
        *out++ = char(0x80 | ((cp >> 6) & 0x3F));
        *out++ = char(0x80 | (cp & 0x3F));
    }
    return out;
}

} // namespace

std::u16string toUtf16Units(std::string_view utf8) {
    // Valid UTF-8 is WTF-8 without surrogates, so the WTF-8 decoder serves; anything else is mended.
    if (auto units = decodeWtf8(utf8); units && isValidUtf16(*units)) return std::move(*units);
    std::string mended;
    // Invalid sequences become U+FFFD, so the result is valid UTF-8 and the unchecked conversion
    // below may rely on it.
    utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(mended));
    std::u16string units;
    utf8::unchecked::utf8to16(mended.begin(), mended.end(), std::back_inserter(units));
    return units;
}

std::string encodeWtf8(std::u16string_view units) {
    std::string out(units.size() * 3, '\0'); // no unit takes more than 3 bytes; a pair takes 4 for 2
    char* at = out.data();
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t u = units[i];
        if (isHighSurrogate(u) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            // For example 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as
            // 4 bytes.
            at = putCodePoint(at, 0x10000 + ((u - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
            ++i;
        } else {
            at = putCodePoint(at, u); // lone surrogates too, as 3 bytes
        }
    }
    out.resize(std::size_t(at - out.data()));
    return out;
}

std::optional<std::u16string> decodeWtf8(std::string_view bytes) {
    // Sequences of 1 to 3 bytes make one unit and those of 4 bytes make two, so the writes below
    // stay inside the buffer.
    std::u16string units(bytes.size(), u'\0'); // never more units than bytes
    char16_t* at = units.data();
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char b = byteAt(i);
        if (b < 0x80) {
            *at++ = char16_t(b);
            ++i;
            continue;
        }
        char32_t cp = 0, minimum = 0;
        std::size_t length = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            cp = b & 0x1F, length = 2, minimum = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            cp = b & 0x0F, length = 3, minimum = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            cp = b & 0x07, length = 4, minimum = 0x10000;
        } else {
            return std::nullopt; // stray continuation byte or a byte never used in UTF-8
        }
        // Has to come before the loop, which would otherwise read past the end of a cut sequence.
        if (i + length > bytes.size()) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            if ((byteAt(i + k) & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (byteAt(i + k) & 0x3F);
        }
        // 0xE0 0x80 0x80 decodes to 0, below the 0x800 that 3 bytes must reach, and is refused.
        // Surrogates are let through: 0xED 0xA0 0x80 gives 0xD800.
        if (cp < minimum || cp > 0x10FFFF) return std::nullopt; // overlong or beyond Unicode
        if (cp >= 0x10000) {
            *at++ = char16_t(0xD800 + ((cp - 0x10000) >> 10));
            *at++ = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            *at++ = char16_t(cp);
        }
        i += length;
    }
    units.resize(std::size_t(at - units.data()));
    return units;
}

std::string scrambleText(std::string_view utf8Text, std::u16string_view key) {
    std::u16string units = toUtf16Units(utf8Text);
    xorWithKey(units, key);
    return encodeWtf8(units);
}

std::optional<std::string> unscrambleText(std::string_view fileBytes, std::u16string_view key) {
    std::optional<std::u16string> units = decodeWtf8(fileBytes);
    if (!units) return std::nullopt;
    xorWithKey(*units, key);
    // A wrong key shows here only if it leaves an unpaired surrogate. Otherwise the garbled text
    // is returned, and parsing it is what has to fail.
    if (!isValidUtf16(*units)) return std::nullopt;
    return encodeWtf8(*units); // valid UTF-16 makes plain UTF-8
}

} // namespace mk
