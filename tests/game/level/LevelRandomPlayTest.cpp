// A seeded bot plays the level at random for thousands of frames: presses, drags and releases over
// the cards and anywhere else, with the mouse or by touch. Nothing may crash, play may never stay
// blocked for good while the hero lives and the run goes on, and once the bot lets go every card is
// back in its hand slot or its place on the board.
#include "LevelFixture.h"
#include <map>
#include <random>

namespace mk::test {
namespace {

struct BotCase {
    const char* name;
    std::uint32_t seed;
    bool touch;
};

class RandomPlay : public LevelFixture, public ::testing::WithParamInterface<BotCase> {
  public:
    void pointerTo(Vec2 p) {
        if (GetParam().touch) {
            if (down) host.touchMove(p);
        } else {
            host.movePointer(p);
        }
        at = p;
    }
    void pressAt(Vec2 p) {
        if (GetParam().touch)
            host.touchDown(p);
        else
            host.pressPointer(p);
        down = true;
    }
    void releaseAt(Vec2 p) {
        if (GetParam().touch)
            host.touchUp(p);
        else
            host.releasePointer(p);
        down = false;
    }
    Vec2 at{960, 540};
    bool down = false;
};

TEST_P(RandomPlay, NoCrashNoStuckCardNoPlayBlockedForGood) {
    const BotCase& c = GetParam();
    host.handheld = c.touch;
    RunSetup run;
    run.seed = c.seed;
    run.relics = {11, 13, 16, 17, 25, 26};
    run.stats.push_back({keys::CurLife, 40});
    run.stats.push_back({keys::MaxLife, 40});
    run.hand = {{CardType::weapon, 3, 3, "woodClub"},
                {CardType::food, 3, 0},
                {CardType::enemy, 4, 2, "ratKing"},
                {CardType::armor, 1, 0}};
    play(run);

    std::mt19937 bot(c.seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(bot) < p; };
    auto somewhere = [&]() -> Vec2 {
        // Mostly over a card, sometimes over the discard place, the hero or anywhere at all.
        std::vector<const SceneObject*> targets;
        for (const Ref<Card>& card : dungeon->allDeckCards)
            if (card) targets.push_back(&card->object());
        for (const Ref<Card>& card : dungeon->allHandCards)
            if (card) targets.push_back(&card->object());
        if (SceneObject* pit = discardPlace()) targets.push_back(pit);
        const double roll = std::uniform_real_distribution<double>(0, 1)(bot);
        if (roll < 0.8 && !targets.empty()) {
            const SceneObject* t =
                targets[std::uniform_int_distribution<std::size_t>(0, targets.size() - 1)(bot)];
            const Vec2 p = onScreen(*t);
            return {p.x + float(std::uniform_int_distribution<int>(-40, 40)(bot)),
                    p.y + float(std::uniform_int_distribution<int>(-50, 50)(bot))};
        }
        return {float(std::uniform_int_distribution<int>(0, 1919)(bot)),
                float(std::uniform_int_distribution<int>(0, 1079)(bot))};
    };

    constexpr int kFrames = 4000;
    constexpr int kLongestBlock = 15 * 60; // the longest sequence of the floor is a few seconds
    int blocked = 0, longest = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        if (chance(down ? 0.08 : 0.05)) pointerTo(somewhere());
        if (!down && chance(0.06))
            pressAt(at);
        else if (down && chance(0.12))
            releaseAt(at);
        host.step(engine);

        if (hero->isDeath || services->isRunOver()) break;
        blocked = services->isCanMove() ? 0 : blocked + 1;
        longest = std::max(longest, blocked);
        ASSERT_LT(blocked, kLongestBlock) << "play stayed blocked from frame " << frame - blocked;
    }
    if (down) releaseAt(at);
    seconds(3);
    if (hero->isDeath || services->isRunOver()) GTEST_SKIP() << "the run ended before the bot was done";
    ASSERT_TRUE(stepUntilFree());
    frames(2); // a release seen by a free frame settles its card
    ASSERT_TRUE(stepUntilFree());
    seconds(1.5);

    EXPECT_FALSE(controller->isStartMove) << "no drag is left on";
    for (std::size_t i = 0; i < dungeon->allHandCards.size(); ++i) {
        const Ref<Card>& card = dungeon->allHandCards[i];
        ASSERT_TRUE(card);
        EXPECT_TRUE(card->inHand);
        const Vec3 slot = dungeon->handCards[i]->position(), is = card->object().position();
        EXPECT_NEAR(is.x, slot.x, 0.05f) << "hand card " << i;
        EXPECT_NEAR(is.y, slot.y, 0.05f) << "hand card " << i;
    }
    for (const Ref<Card>& card : dungeon->allDeckCards) {
        ASSERT_TRUE(card);
        EXPECT_FALSE(card->inHand);
        // Every board card lies on the border laid under its cell.
        bool onABorder = false;
        const Vec3 is = card->object().position();
        for (const Ref<SceneObject>& border : dungeon->allBorders) {
            if (!border) continue;
            const Vec3 b = border->position();
            onABorder = onABorder || (std::abs(b.x - is.x) < 0.05f && std::abs(b.y - is.y) < 0.05f);
        }
        EXPECT_TRUE(onABorder) << toName(card->cardType) << " left off the board at " << is.x << "," << is.y;
    }
    RecordProperty("longestBlockedFrames", longest);
}

INSTANTIATE_TEST_SUITE_P(LevelPlay, RandomPlay,
                         ::testing::Values(BotCase{"MouseA", 11, false}, BotCase{"MouseB", 23, false},
                                           BotCase{"MouseC", 5, false}, BotCase{"TouchA", 17, true},
                                           BotCase{"TouchB", 29, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace mk::test
