// The level's screen on every board size the floors deal: the panels keep apart, the cards stay on
// their table and in their tray, and the relic bar has room for all the relics a run can carry.
#include "LevelLayoutFixture.h"
#include "engine/ui/Image.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/scenes/LevelScene.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

namespace mk::test {
namespace {

struct Rect {
    float left, top, right, bottom; // canvas pixels, y down
    bool overlaps(const Rect& o) const {
        return std::min(right, o.right) > std::max(left, o.left) &&
               std::min(bottom, o.bottom) > std::max(top, o.top);
    }
    bool holds(Vec2 p, float margin) const {
        return p.x >= left + margin && p.x <= right - margin && p.y >= top + margin && p.y <= bottom - margin;
    }
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "[" << r.left << ", " << r.top << " .. " << r.right << ", " << r.bottom << "]";
}

// The four corners of a drawn quad, turned as it is drawn.
std::array<Vec2, 4> corners(const Quad& q) {
    const float a = q.angle * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    const Vec2 h{std::abs(q.size.x) / 2, std::abs(q.size.y) / 2};
    std::array<Vec2, 4> out{};
    const std::array<Vec2, 4> local{Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}};
    for (std::size_t i = 0; i < 4; ++i)
        out[i] = {q.centre.x + local[i].x * c - local[i].y * s, q.centre.y + local[i].x * s + local[i].y * c};
    return out;
}

Rect boundsOf(const Quad& q) {
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 p : corners(q))
        r = {std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y)};
    return r;
}

class LevelPanelsTest : public LevelLayoutTest {
  protected:
    // The drawn rectangle of an image found by its path from the canvas ("HandTray/Cloth").
    Rect panel(const std::string& path) {
        SceneObject* at = engine.find("LevelCanvas");
        std::size_t from = 0;
        while (at && from <= path.size()) {
            const std::size_t slash = std::min(path.find('/', from), path.size());
            at = at->findChild(path.substr(from, slash - from));
            from = slash + 1;
        }
        const Image* image = at ? at->getComponent<Image>() : nullptr;
        EXPECT_NE(image, nullptr) << path;
        return image ? boundsOf(image->canvasQuad()) : Rect{};
    }
    // The cards' own rectangles (the pointer's catcher: the whole card), board or hand.
    std::vector<Quad> cardQuads(bool inHand) {
        std::vector<Quad> quads;
        for (const Ref<Card>& card : inHand ? dungeon->allHandCards : dungeon->allDeckCards)
            if (card)
                if (const Image* catcher = card->object().getComponent<Image>())
                    quads.push_back(catcher->canvasQuad());
        return quads;
    }
    static int relicsARunCanCarry(const LevelContent& content) {
        int offers = 0;
        for (ResultType type : content.floors.resultTypeFloor)
            offers += type == ResultType::relics || type == ResultType::shop ? 1 : 0;
        return 1 + offers; // the start's, then one a relic reward or a shop
    }
};

TEST_F(LevelPanelsTest, NoPanelOverlapsAnotherOnAnyBoardTheFloorsDeal) {
    struct Floor {
        int level, columns, rows;
    };
    // One floor of each band of the deal; 21 and the boss floor deal the largest board.
    const Floor floors[] = {{0, 3, 2}, {1, 4, 2}, {6, 3, 3}, {11, 5, 2}, {16, 4, 3}, {21, 5, 3}, {29, 5, 3}};
    for (const Floor& floor : floors) {
        SCOPED_TRACE("floor " + std::to_string(floor.level));
        dealFloor(floor.level, relicsARunCanCarry(sharedLevelContent(engine)));
        const std::vector<Quad> board = cardQuads(false);
        ASSERT_FALSE(board.empty());
        const Rect cards =
            std::accumulate(board.begin(), board.end(), boundsOf(board.front()), [](Rect r, const Quad& q) {
                const Rect b = boundsOf(q);
                return Rect{std::min(r.left, b.left), std::min(r.top, b.top), std::max(r.right, b.right),
                            std::max(r.bottom, b.bottom)};
            });
        EXPECT_NEAR(cards.right - cards.left, floor.columns * 166.0f - 16, 12) << "columns";
        EXPECT_NEAR(cards.bottom - cards.top, floor.rows * 226.0f - 16, 12) << "rows";

        const std::pair<const char*, Rect> panels[] = {
            {"banner", panel("FloorBanner/Plate")},     {"hero panel", panel("HeroPanel/Stone")},
            {"right panel", panel("RightPanel/Stone")}, {"board table", panel("Table/Cloth")},
            {"hand tray", panel("HandTray/Cloth")},
        };
        const Rect screen{0, 0, 1920, 1080};
        for (std::size_t i = 0; i < std::size(panels); ++i) {
            const auto& [name, r] = panels[i];
            EXPECT_TRUE(screen.holds({r.left, r.top}, 15) && screen.holds({r.right, r.bottom}, 15))
                << name << " " << r << " keeps the screen's margin";
            for (std::size_t j = i + 1; j < std::size(panels); ++j)
                EXPECT_FALSE(r.overlaps(panels[j].second))
                    << name << " " << r << " overlaps the " << panels[j].first << " " << panels[j].second;
        }

        // Every card lies on its table, every hand card's turned corners inside the tray's rim.
        const Rect table = panel("Table/Cloth"), tray = panel("HandTray/Cloth");
        for (const Quad& q : board)
            for (Vec2 p : corners(q))
                EXPECT_TRUE(table.holds(p, 4))
                    << "a board card's corner " << p.x << ", " << p.y << " off " << table;
        const std::vector<Quad> hand = cardQuads(true);
        EXPECT_FALSE(hand.empty()) << "the knight starts with a hand";
        for (const Quad& q : hand)
            for (Vec2 p : corners(q))
                EXPECT_TRUE(tray.holds(p, 6))
                    << "a hand card's corner " << p.x << ", " << p.y << " off " << tray;

        // The right panel, top to bottom: the relics (all a run can carry), the information panel and
        // the discard place, each clear of the next.
        const Rect right = panel("RightPanel/Stone"), information = panel("InformationLine/Plate"),
                   discard = panel("RightPanel/DestroyPlace");
        SceneObject* bar = engine.find("LevelCanvas")->findChild("RightPanel")->findChild("RelicBar");
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->children().size(), std::size_t(relicsARunCanCarry(sharedLevelContent(engine))));
        for (const auto& relic : bar->children()) {
            const Rect r = boundsOf(relic->getComponent<Image>()->canvasQuad());
            EXPECT_TRUE(right.holds({r.left, r.top}, 8) && right.holds({r.right, r.bottom}, 8))
                << "relic " << r;
            EXPECT_FALSE(r.overlaps(information))
                << "relic " << r << " over the information panel " << information;
        }
        for (const Rect& r : {information, discard})
            EXPECT_TRUE(right.holds({r.left, r.top}, 8) && right.holds({r.right, r.bottom}, 8))
                << r << " in " << right;
        EXPECT_FALSE(information.overlaps(discard)) << information << " " << discard;
    }
}

} // namespace
} // namespace mk::test
