// Whole runs played by a seeded bot through the pointer, from a new run's keys to the result window.
#include "RunBot.h"
#include "game/level/content/LevelContentRules.h"
#include "game/scenes/RunStart.h"
#include <cstdlib>

namespace mk::test {
namespace {

struct WholeRunCase {
    const char* name;
    HeroType hero;
    int upgrades; // every upgrade at this level
    std::uint32_t seed;
};

class RunStarter : public LevelFixture {
  protected:
    // A new run as the run start writes it, with the upgrades bought before it.
    void startNewRun(HeroType heroType, int upgrades, std::uint32_t seed) {
        for (std::string_view key : kUpgradeKeys)
            save(key, upgrades);
        writeNewRun(int(heroType), int(seed % 27), kRunStarted);
        store().writeString(keys::Language, "English");
        Random::shared().seed(seed);
        loadLevel();
        ASSERT_TRUE(stepUntilFree(900));
    }
};

class WholeRun : public RunStarter, public ::testing::WithParamInterface<WholeRunCase> {};

// About 30 floors of about 1200 frames each, with room to spare.
constexpr std::uint64_t kMostFrames = 150000;

TEST_P(WholeRun, ReachesTheResultWindowThroughTheExitOfEveryFloor) {
    const WholeRunCase& c = GetParam();
    startNewRun(c.hero, c.upgrades, c.seed);
    RunBot bot(*this, c.seed);
    const BotRun run = bot.play(kMostFrames);
    for (const std::string& problem : run.problems)
        ADD_FAILURE() << problem;
    EXPECT_TRUE(run.won || run.lost) << "no result after " << run.frames << " frames, on floor "
                                     << saved(keys::Level);
    EXPECT_EQ(run.floorsLeft, saved(keys::Level)) << "every floor passed was left through its exit";
    EXPECT_EQ(run.won, run.floorsLeft == 29 && !hero->isDeath);
    std::printf("whole run %s: %s on floor %d after %llu frames\n", c.name, run.won ? "won" : "lost",
                saved(keys::Level), static_cast<unsigned long long>(run.frames));
}

INSTANTIATE_TEST_SUITE_P(Bot, WholeRun,
                         ::testing::Values(WholeRunCase{"KnightNoUpgrades", HeroType::knight, 0, 11},
                                           WholeRunCase{"KnightUpgraded", HeroType::knight, 3, 12},
                                           WholeRunCase{"VampireUpgraded", HeroType::vampire, 3, 13},
                                           WholeRunCase{"BarbarianNoUpgrades", HeroType::barbarian, 0, 14}),
                         [](const auto& info) { return std::string(info.param.name); });

// The balance check behind content/level/README.md: MURKHOLD_BOT_SEEDS=n plays n runs for every hero
// with no upgrades and with every upgrade at 3, and prints how far they got. Skipped unless asked for.
struct BalanceCase {
    HeroType hero;
    int upgrades;
};

class Balance : public RunStarter, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(Balance, FloorsReachedByTheBot) {
    const char* asked = std::getenv("MURKHOLD_BOT_SEEDS");
    const int seeds = asked ? std::atoi(asked) : 0;
    if (seeds <= 0) GTEST_SKIP() << "set MURKHOLD_BOT_SEEDS to the number of runs";
    const BalanceCase& c = GetParam();
    int floors = 0, wins = 0;
    for (int i = 1; i <= seeds; ++i) {
        const std::uint32_t seed = std::uint32_t(1000 * int(c.hero) + 100 * c.upgrades + i);
        startNewRun(c.hero, c.upgrades, seed);
        if (HasFatalFailure()) return;
        const BotRun run = RunBot(*this, seed).play(kMostFrames);
        EXPECT_TRUE(run.problems.empty()) << (run.problems.empty() ? std::string{} : run.problems.front());
        floors += saved(keys::Level);
        wins += run.won ? 1 : 0;
    }
    std::printf("balance %s upgrades %d: %d runs, floor %.1f on average, %d won\n",
                std::string(toName(c.hero)).c_str(), c.upgrades, seeds, double(floors) / seeds, wins);
}

INSTANTIATE_TEST_SUITE_P(
    Bot, Balance,
    ::testing::Values(BalanceCase{HeroType::knight, 0}, BalanceCase{HeroType::knight, 3},
                      BalanceCase{HeroType::vampire, 0}, BalanceCase{HeroType::vampire, 3},
                      BalanceCase{HeroType::mage, 0}, BalanceCase{HeroType::mage, 3},
                      BalanceCase{HeroType::assassin, 0}, BalanceCase{HeroType::assassin, 3},
                      BalanceCase{HeroType::necromancer, 0}, BalanceCase{HeroType::necromancer, 3},
                      BalanceCase{HeroType::barbarian, 0}, BalanceCase{HeroType::barbarian, 3}),
    [](const auto& info) {
        return std::string(toName(info.param.hero)) + "Upgrades" + std::to_string(info.param.upgrades);
    });

} // namespace
} // namespace mk::test
