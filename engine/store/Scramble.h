#pragma once
// The save file's scrambling: each UTF-16 code unit of the text XOR the key's unit at the same
// position modulo the key's length.
//
// A scrambled unit may land anywhere in 0000-FFFF, lone surrogates (D800-DFFF) included, so the
// scrambled units are not always valid UTF-16. They are written as WTF-8: a high surrogate followed by
// a low one is one ordinary 4-byte UTF-8 sequence, every other unit (a lone surrogate too) is encoded
// on its own as if it were a code point (1 to 3 bytes). Whenever the scrambled units are valid UTF-16
// the file is plain UTF-8; in every case the bytes read back give exactly the units written.
#include <optional>
#include <string>
#include <string_view>

namespace mk {

// UTF-16 code units of a UTF-8 text; invalid bytes become U+FFFD.
std::u16string toUtf16Units(std::string_view utf8);

// Scrambles a UTF-8 text (it must be valid UTF-8) into the bytes of the file. An empty key leaves the
// units as they are.
std::string scrambleText(std::string_view utf8Text, std::u16string_view key);

// The text back from the bytes of a file; empty when the bytes are not WTF-8 or the unscrambled units
// are not valid UTF-16 (a wrong key, a damaged file).
std::optional<std::string> unscrambleText(std::string_view fileBytes, std::u16string_view key);

// The WTF-8 form of 16-bit units and back; decodeWtf8 gives nothing for bytes that are not WTF-8.
std::string encodeWtf8(std::u16string_view units);
std::optional<std::u16string> decodeWtf8(std::string_view bytes);

} // namespace mk
