// Line breaking at a box's width: at spaces in Latin and Cyrillic texts, between characters in texts
// without spaces, never inside a word that changes weight, and with the breaks the text already has.
#include "engine/ui/TextWrap.h"
#include "backends/headless/HeadlessHost.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include <gtest/gtest.h>
#include <utf8.h>

using namespace mk;

namespace {

// Every code point 10 units wide.
float tenEach(const std::vector<TextRun>& line) {
    float width = 0;
    for (const TextRun& r : line)
        width += 10.0f * float(utf8::distance(r.text.begin(), r.text.end()));
    return width;
}

std::string joined(const std::vector<TextRun>& runs) {
    std::string all;
    for (const TextRun& r : runs)
        all += r.text;
    return all;
}

} // namespace

TEST(TextWrapTest, BreaksAtTheSpacesThatKeepEachLineInsideTheWidth) {
    const struct {
        const char* text;
        float width;
        const char* expected;
    } cases[] = {
        {"one two three four", 90, "one two\nthree\nfour"},
        {"one two three four", 1000, "one two three four"},
        {"a verylongwordindeed b", 50,
         "a\nverylongwordindeed\nb"}, // an overlong word keeps a line of its own
        {"first line\nsecond", 200, "first line\nsecond"},
        {"один два три", 70, "один\nдва три"},
        {"spaces   between", 100, "spaces\nbetween"}, // the spaces at a break go
    };
    for (const auto& c : cases)
        EXPECT_EQ(joined(wrapRuns({{c.text, false}}, c.width, tenEach)), c.expected) << c.text;
}

TEST(TextWrapTest, LongWordsBreakAtTheirHyphensAndSoftHyphens) {
    const struct {
        const char* text;
        float width;
        const char* expected;
    } cases[] = {
        {"Lumpen\u00adsammler\u00adbeutel", 140, "Lumpensammler-\nbeutel"},
        {"Lumpen\u00adsammler\u00adbeutel", 100, "Lumpen-\nsammler-\nbeutel"},
        {"Lumpen\u00adsammler\u00adbeutel", 1000, "Lumpensammlerbeutel"}, // unused ones are not written
        // A word that must break starts a line of its own first.
        {"Old Re\u00adgen\u00ader\u00ada\u00adtion", 90, "Old\nRegenera-\ntion"},
        {"Old Re\u00adgen\u00ader\u00ada\u00adtion", 130, "Old\nRegeneration"},
        {"Trophäen-Schulterstück", 150, "Trophäen-\nSchulterstück"},
        {"Trophäen-Schulterstück", 1000, "Trophäen-Schulterstück"},
        {"-5 gold", 30, "-5\ngold"}, // a leading minus is no place to break
    };
    for (const auto& c : cases)
        EXPECT_EQ(joined(wrapRuns({{c.text, false}}, c.width, tenEach)), c.expected) << c.text;
}

TEST(TextWrapTest, ScriptsWithoutSpacesBreakBetweenCharactersButNotBeforeClosingMarks) {
    EXPECT_EQ(joined(wrapRuns({{"敵をタップ", false}}, 30, tenEach)), "敵をタ\nップ");
    // The full stop stays with the character before it.
    EXPECT_EQ(joined(wrapRuns({{"噛む。次", false}}, 20, tenEach)), "噛\nむ。\n次");
    EXPECT_TRUE(breaksAnywhere(U'漢'));
    EXPECT_TRUE(breaksAnywhere(U'한'));
    EXPECT_FALSE(breaksAnywhere(U'ż'));
}

TEST(TextWrapTest, BoldRunsKeepTheirWeightAndAWordChangingWeightStaysWhole) {
    const auto wrapped = wrapRuns({{"Knight ", true}, {"\nholds the line", false}}, 90, tenEach);
    ASSERT_GE(wrapped.size(), 2u);
    EXPECT_TRUE(wrapped.front().bold);
    EXPECT_EQ(joined(wrapped), "Knight\nholds the\nline"); // the space before a break goes too
    EXPECT_EQ(joined(wrapRuns({{"half", true}, {"way there", false}}, 80, tenEach)), "halfway\nthere");
}

TEST(TextWrapTest, AWrappedBestFitTextTakesTheLargestSizeWhoseLinesFitItsBox) {
    HeadlessHost host;
    Engine engine{host};
    auto object = std::make_unique<SceneObject>("t");
    Text& text = object->addComponent<Text>();
    engine.spawn(std::move(object));
    text.size = {300, 100};
    text.wrap = true;
    text.bestFit = true;
    text.bestFitMaxSize = 40;
    text.bestFitMinSize = 21;
    text.text = "a text long enough to need three lines at the largest size";
    const float size = text.drawnSize();
    EXPECT_LE(size, 40);
    EXPECT_GE(size, 21);
    const Vec2 measured = host.measureText(text.font, size, text.drawnRuns());
    EXPECT_LE(measured.x, 300);
    EXPECT_LE(measured.y, 100);
    // One size larger would not fit.
    const auto larger = wrapRuns(text.runs(), 300, [&](const std::vector<TextRun>& line) {
        return host.measureText(text.font, size + 1, line).x;
    });
    const Vec2 big = host.measureText(text.font, size + 1, larger);
    EXPECT_TRUE(size == 40 || big.x > 300 || big.y > 100);
}
