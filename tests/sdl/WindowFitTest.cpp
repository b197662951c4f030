// A window from settings.json never outgrows the display it opens on.
#include "backends/sdl/WindowFit.h"
#include <gtest/gtest.h>

namespace mk::sdl {
namespace {

TEST(WindowFit, TheWindowIsCutToTheDisplay) {
    struct Case {
        WindowSize requested, display, expected;
    };
    const std::vector<Case> cases = {
        {{1280, 720}, {1920, 1080}, {1280, 720}},     // fits: as asked
        {{16384, 16384}, {1920, 1080}, {1920, 1080}}, // the 2.4 GB window of a hostile settings file
        {{2560, 720}, {1920, 1080}, {1920, 720}},     // each side on its own
        {{800, 4000}, {1920, 1080}, {800, 1080}},
        {{1920, 1080}, {1920, 1080}, {1920, 1080}},
        {{0, -5}, {1920, 1080}, {1, 1}},
        {{16384, 900}, {0, 0}, {16384, 900}}, // display unknown: nothing to cut to
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitWindowToDisplay(c.requested, c.display), c.expected)
            << c.requested.width << " x " << c.requested.height;
}

} // namespace
} // namespace mk::sdl
