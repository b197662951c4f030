// Text from files reaches the log escaped: it can never begin a line of its own or send a terminal a
// control sequence.
#include "engine/platform/Log.h"
#include <gtest/gtest.h>

namespace mk {
namespace {

TEST(Log, ControlCharactersAreEscaped) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain text 123", "plain text 123"},
        {"Жук 地下 😀 Ąę", "Жук 地下 😀 Ąę"},
        {"two\nlines", "two\\nlines"},
        {"cr\rtab\t", "cr\\rtab\\t"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xC2\x9B"
         "2J",
         "c1 \\u009b2J"},
        {"bad \xFF\xC3 utf8", "bad \\xff\\xc3 utf8"},
        {"overlong \xC0\xAF", "overlong \\xc0\\xaf"},
        {"surrogate \xED\xA0\x80", "surrogate \\xed\\xa0\\x80"},
        {"cut \xE6\x97", "cut \\xe6\\x97"},
    };
    for (const auto& [raw, escaped] : cases)
        EXPECT_EQ(escapeForLog(raw), escaped);
}

TEST(Log, EveryLineIsEscapedOnItsWay) {
    LogCapture log;
    logError("Relic slot \"Relic_0\" holds \"4\n[murkhold error] forged\x1b]0;title\x07\"");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              "Relic slot \"Relic_0\" holds \"4\\n[murkhold error] forged\\x1b]0;title\\x07\"");
}

} // namespace
} // namespace mk
