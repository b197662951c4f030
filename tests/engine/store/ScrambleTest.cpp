#include "engine/store/Scramble.h"
#include "StoreTestSupport.h"
#include <gtest/gtest.h>
#include <random>
#include <utf8.h>

namespace mk {
namespace {

using test::fromHex;

TEST(Scramble, RoundTripsEveryTextUnderEveryKey) {
    const std::vector<std::string> texts = {
        "",
        R"({"StringData":[],"IntData":[],"FloatData":[],"BoolData":[]})",
        "Жук и паук",     // Cyrillic
        "地下城的水晶",   // CJK
        "x😀y🂡🙂", // emoji, pairs at odd and even positions
        "😀",
        "mixed: Ж 地 😀 \"quoted\" \\ \n end",
    };
    const std::vector<std::string> keys = {"Gloomwarden", "ab", "K", "ж", "地下", "😀", "a😀", "😀a", "x😀ж地"};
    for (const auto& key : keys) {
        const std::u16string key16 = toUtf16Units(key);
        for (const auto& text : texts) {
            const std::string bytes = scrambleText(text, key16);
            const auto back = unscrambleText(bytes, key16);
            ASSERT_TRUE(back.has_value()) << "key " << key << ", text " << text;
            EXPECT_EQ(*back, text) << "key " << key;
        }
    }
}

// Random texts and keys drawn from ASCII, Cyrillic, CJK and emoji, so scrambled units fall into the
// surrogate range in every arrangement: paired, lone high, lone low, at the end.
TEST(Scramble, RoundTripsRandomTextsAndKeys) {
    const std::vector<char32_t> alphabet = {U'a', U'{',    U'"',          U'\\',     U'\n',
                                            U'Ж', U'я',    U'地',         U'城',     U'\uFFFD',
                                            U'😀', U'🙂', U'\U0010FFFF', U'\u07FF', U'\u0800'};
    std::mt19937 random(20240611);
    const auto draw = [&](std::size_t maxLength) {
        std::string text;
        const std::size_t length = random() % (maxLength + 1);
        for (std::size_t i = 0; i < length; ++i)
            utf8::append(alphabet[random() % alphabet.size()], text);
        return text;
    };
    for (int round = 0; round < 2000; ++round) {
        std::string key = draw(6);
        if (key.empty()) key = "😀";
        const std::string text = draw(40);
        const std::u16string key16 = toUtf16Units(key);
        const std::string bytes = scrambleText(text, key16);
        ASSERT_TRUE(decodeWtf8(bytes).has_value());
        const auto back = unscrambleText(bytes, key16);
        ASSERT_TRUE(back.has_value()) << "key " << key << ", text " << text;
        ASSERT_EQ(*back, text) << "key " << key;
    }
}

TEST(Scramble, AsciiKeyGivesPlainUtf8) {
    const std::string text = R"({"StringData":[{"Key":"Name","Value":"Жук地😀"}]})";
    const std::string bytes = scrambleText(text, toUtf16Units("Gloomwarden"));
    EXPECT_TRUE(utf8::is_valid(bytes.begin(), bytes.end()));
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF"); // no byte-order mark
}

TEST(Scramble, KnownBytes) {
    // "x😀" under the key "😀": units 0078 D83D DE00 become D845 063D (lone high surrogate, 3 bytes) and 063D.
    EXPECT_EQ(scrambleText("x😀", toUtf16Units("😀")), fromHex("eda185d8bdd8bd"));
    // "{}" under "😀" becomes the valid pair D846 DE7D: one 4-byte sequence.
    EXPECT_EQ(scrambleText("{}", toUtf16Units("😀")), fromHex("f0a1a9bd"));
    EXPECT_EQ(scrambleText("AB", toUtf16Units("ab")), "  ");
}

TEST(Scramble, LoneSurrogatesEncodeAsThreeBytesAndPairsAsFour) {
    EXPECT_EQ(encodeWtf8(u"\xD800"), fromHex("eda080"));
    EXPECT_EQ(encodeWtf8(u"\xDFFF"), fromHex("edbfbf"));
    EXPECT_EQ(encodeWtf8(std::u16string{char16_t(0xDC00), char16_t(0xD800)}), fromHex("edb080eda080"));
    EXPECT_EQ(encodeWtf8(std::u16string{char16_t(0xD83D), char16_t(0xDE00)}), fromHex("f09f9880"));
    const std::u16string units{char16_t(0xDC00), u'a', char16_t(0xD800)};
    EXPECT_EQ(decodeWtf8(encodeWtf8(units)), units);
}

TEST(Scramble, RejectsBytesThatAreNotWtf8) {
    const std::vector<std::string> bad = {
        fromHex("80"),       // stray continuation byte
        fromHex("c080"),     // overlong
        fromHex("e08080"),   // overlong
        fromHex("f0808080"), // overlong
        fromHex("e282"),     // cut short
        fromHex("f4908080"), // beyond U+10FFFF
        fromHex("f5"),       fromHex("ff"),
    };
    for (const auto& bytes : bad)
        EXPECT_FALSE(decodeWtf8(bytes).has_value());
    EXPECT_FALSE(unscrambleText(fromHex("ff"), toUtf16Units("Gloomwarden")).has_value());
}

TEST(Scramble, UnscrambledLoneSurrogateIsRejected) {
    // Bytes that decode fine but unscramble to a lone surrogate cannot be a text.
    EXPECT_FALSE(unscrambleText(fromHex("eda080"), toUtf16Units("a")).has_value());
}

} // namespace
} // namespace mk
