// The main menu started on a hostile save: INT_MAX, INT_MIN and -1 in every integer key, one at a time.
// It still starts and runs its first second without a crash, a runaway loop or undefined behaviour, and
// every key it reads has its range in the catalogue.
#include "MenuSceneFixture.h"
#include "engine/platform/Log.h"
#include "game/support/SavedExtremeCases.h"

namespace mk::test {
namespace {

class MenuSavedExtremesTest : public MenuSceneTest, public ::testing::WithParamInterface<ExtremeCase> {};

TEST_P(MenuSavedExtremesTest, TheMenuStillStarts) {
    const ExtremeCase& c = GetParam();
    store().writeInt(keys::FirstStart, 1); // past the first start, so the settings read their keys back
    store().writeInt(c.key, c.value);
    LogCapture log;
    loadMenu();
    host.step(engine, 60);
    EXPECT_FALSE(log.contains("has no range in the key catalogue"));
    EXPECT_LT(log.lines().size(), 200u) << "a runaway count fills the log";
}

INSTANTIATE_TEST_SUITE_P(EveryIntegerKey, MenuSavedExtremesTest, ::testing::ValuesIn(extremeCases()),
                         [](const ::testing::TestParamInfo<ExtremeCase>& info) {
                             return extremeCaseName(info.param);
                         });

} // namespace
} // namespace mk::test
