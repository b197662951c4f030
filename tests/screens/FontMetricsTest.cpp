// The game's fonts measured without a window, as the layout tests measure every text.
#include "backends/sdl/FontMetrics.h"
#include <gtest/gtest.h>

namespace mk {
namespace {

TEST(FontMetricsTest, MeasuresTheGlyphsOfTheGameFonts) {
    sdl::FontMetrics metrics;
    ASSERT_TRUE(metrics.ok()) << "the game's fonts are missing (run scripts/setup.sh)";
    const Vec2 narrow = metrics.measureText("start", 30, {{"iiii", false}});
    const Vec2 wide = metrics.measureText("start", 30, {{"WWWW", false}});
    EXPECT_GT(wide.x, 2 * narrow.x) << "proportional glyphs, not one width for all";
    EXPECT_GT(metrics.measureText("start", 30, {{"WWWW", true}}).x, wide.x) << "bold is wider";
    EXPECT_NEAR(metrics.measureText("start", 60, {{"WWWW", false}}).x, 2 * wide.x, 2);

    const Vec2 oneLine = metrics.measureText("start", 30, {{"Floor", false}});
    const Vec2 twoLines = metrics.measureText("start", 30, {{"Floor\nFloor", false}});
    EXPECT_FLOAT_EQ(twoLines.x, oneLine.x);
    // A paragraph's lines follow each other 1.22 em apart, closer than the font's own line spacing.
    EXPECT_NEAR(twoLines.y - oneLine.y, 1.22f * 30, 1);

    // Ideographs come from the Asian font at about one em each, whichever font was named.
    const Vec2 cjk = metrics.measureText("asian", 30, {{"迷宮の扉", false}});
    EXPECT_NEAR(cjk.x, 4 * 30, 4);
    EXPECT_NEAR(metrics.measureText("start", 30, {{"迷宮の扉", false}}).x, cjk.x, 4);
}

} // namespace
} // namespace mk
