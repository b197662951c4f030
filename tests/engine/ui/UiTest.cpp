/*
 * Places images, buttons, grids and texts on a canvas in a headless engine and checks what the
 * pointer hits, where cells land and how texts are sized. Pointer events are queued on the host
 * and take effect when a frame is stepped, so the input tests queue first, then step, then look.
 * Raycasts and text sizes are asked for directly and need no frame. One test parses rich text
 * without an engine.
 */
#include "backends/headless/HeadlessHost.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include <gtest/gtest.h>

using namespace mk;

namespace {
struct UiTest : ::testing::Test {
    HeadlessHost host;
    Engine engine{host};
    SceneObject* canvas = nullptr;
    void SetUp() override {
        auto c = std::make_unique<SceneObject>("Canvas");
        // Scaled down so that positions and sizes below the canvas can be given in pixels.
        c->localScale = {1 / Engine::kPixelsPerUnit, 1 / Engine::kPixelsPerUnit, 1};
        canvas = engine.spawn(std::move(c));
    }
    // Takes the centre in screen pixels, from the top left with y downwards, and turns it into
    // canvas coordinates measured from the middle of a 1920 x 1080 screen with y upwards: {500,
    // 500} becomes (-460, 40). The engine owns the result.
    SceneObject* box(const std::string& name, Vec2 centre, Vec2 size, bool catches = true) {
        auto o = std::make_unique<SceneObject>(name);
        o->localPosition = {centre.x - 960, 540 - centre.y, 0};
        auto& img = o->addComponent<Image>();
        img.size = size;
        img.raycastTarget = catches;
        return engine.spawn(std::move(o), canvas);
    }
};

// Counts calls instead of keeping a flag, so an enter that is repeated while the pointer stays
// inside would show.
struct HoverCount : Component, PointerHandler {
    int enters = 0, exits = 0;
    void onPointerEnter() override { ++enters; }
    void onPointerExit() override { ++exits; }
};
} // namespace

TEST_F(UiTest, RaycastGivesTopmostFirstAndSkipsImagesThatDoNotCatchThePointer) {
    box("bottom", {500, 500}, {200, 200})->tag = "Card";
    box("middle", {500, 500}, {200, 200}, false);
    box("top", {520, 520}, {100, 100})->tag = "DestroyPlace";
    // The point lies inside all three boxes. The one spawned last comes first, and the middle one
    // is left out because its raycastTarget is false.
    auto hits = engine.pointer().raycast({520, 520});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name, "top");
    EXPECT_EQ(hits[0].tag(), "DestroyPlace");
    EXPECT_EQ(hits[1].object->name, "bottom");
    EXPECT_EQ(hits[1].tag(), "Card");
    EXPECT_TRUE(engine.pointer().raycast({10, 10}).empty());
}

TEST_F(UiTest, RaycastSeesObjectsTurnedEdgeOnAsMissing) {
    SceneObject* card = box("card", {500, 500}, {200, 200});
    // Turned by 90 degrees the image has no visible width, so even its centre cannot be hit.
    card->localRotation.y = -90;
    EXPECT_TRUE(engine.pointer().raycast({500, 500}).empty());
    card->localRotation.y = -45;
    EXPECT_EQ(engine.pointer().raycast({500, 500}).size(), 1u);
    // 200 * cos 45 is about 141, so the image reaches some 71 pixels to either side of 500, and
    // 590 is outside.
    EXPECT_TRUE(engine.pointer().raycast({590, 500}).empty()) << "squeezed to cos 45 of its width";
}

TEST_F(UiTest, PointerEnterAndLeaveReachComponents) {
    SceneObject* a = box("a", {300, 300}, {100, 100});
    auto& hover = a->addComponent<HoverCount>();
    host.movePointer({300, 300});
    host.step(engine);
    // Still inside the box, which spans 250 to 350, so this move must not count as a second enter.
    host.movePointer({310, 300});
    host.step(engine);
    EXPECT_EQ(hover.enters, 1);
    host.movePointer({900, 900});
    host.step(engine);
    EXPECT_EQ(hover.exits, 1);
}

TEST_F(UiTest, ButtonClicksAndCanBeSwitchedOff) {
    SceneObject* b = box("b", {300, 300}, {100, 100});
    int clicks = 0;
    auto& button = b->addComponent<Button>();
    button.onClick = [&] { ++clicks; };
    host.pressPointer({300, 300});
    host.releasePointer({300, 300});
    host.step(engine, 2); // a release polled with its press is seen a frame later
    EXPECT_EQ(clicks, 1);
    button.setEnabled(false);
    host.pressPointer({300, 300});
    host.releasePointer({300, 300});
    // The same click and the same two frames as before, so the button being switched off is the
    // only difference.
    host.step(engine, 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, GridLaysOutThenLeavesChildrenWhereTheyAreWhenSwitchedOff) {
    auto g = std::make_unique<SceneObject>("grid");
    auto& grid = g->addComponent<GridLayout>();
    grid.columns = 3;
    grid.cellSize = {100, 150};
    grid.spacing = {10, 20};
    for (int i = 0; i < 5; ++i)
        g->addChild("cell" + std::to_string(i));
    SceneObject* obj = engine.spawn(std::move(g), canvas);
    host.step(engine);
    // Three columns 100 wide with 10 between: centres at -110, 0, 110; two rows 150 high.
    EXPECT_FLOAT_EQ(obj->child(0)->localPosition.x, -110);
    EXPECT_FLOAT_EQ(obj->child(2)->localPosition.x, 110);
    // Two rows of 150 with 20 between are 320 high. The top is at 160 and the first row's centre
    // 75 below it, at 85.
    EXPECT_FLOAT_EQ(obj->child(0)->localPosition.y, 85);
    // The second row has only two cells, yet it starts in the first column and is not centred.
    EXPECT_FLOAT_EQ(obj->child(3)->localPosition.x, -110);
    EXPECT_FLOAT_EQ(obj->child(3)->localPosition.y, -85);
    grid.setEnabled(false);
    // A grid still at work would put this cell back at -110 in the next frame.
    obj->child(0)->localPosition = {400, 400, 0};
    host.step(engine);
    EXPECT_FLOAT_EQ(obj->child(0)->localPosition.x, 400);
}

TEST_F(UiTest, ATopLeftGridGrowsFromItsObjectWithoutMovingItsFirstCell) {
    auto g = std::make_unique<SceneObject>("bar");
    auto& grid = g->addComponent<GridLayout>();
    grid.origin = GridLayout::Origin::TopLeft;
    grid.columns = 2;
    grid.cellSize = {80, 80};
    grid.spacing = {10, 10};
    g->addChild("first");
    SceneObject* bar = engine.spawn(std::move(g), canvas);
    host.step(engine);
    // The object's position is the top left corner of the grid, so the first centre is half a cell
    // in: 40 right and 40 down.
    EXPECT_FLOAT_EQ(bar->child(0)->localPosition.x, 40);
    EXPECT_FLOAT_EQ(bar->child(0)->localPosition.y, -40);
    bar->addChild("second");
    bar->addChild("third");
    host.step(engine);
    EXPECT_FLOAT_EQ(bar->child(0)->localPosition.x, 40) << "the first stays put as the bar fills";
    // One cell plus one gap further on: 40 + 80 + 10 = 130. The third cell wraps into the second
    // row, the same distance down.
    EXPECT_FLOAT_EQ(bar->child(1)->localPosition.x, 130);
    EXPECT_FLOAT_EQ(bar->child(2)->localPosition.y, -130);
}

TEST(RichTextTest, BoldRunsParse) {
    auto runs = parseRichText("<b>Wolf </b>\nBites hard");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "Wolf ");
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[1].text, "\nBites hard");
    EXPECT_FALSE(runs[1].bold);
    // A lone "<" and tags other than bold are kept as ordinary text, so the whole string stays one
    // run.
    auto plain = parseRichText("a < b <i>c</i>");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].text, "a < b <i>c</i>");
}

TEST_F(UiTest, BestFitShrinksLongTextsIntoTheirBox) {
    auto o = std::make_unique<SceneObject>("t");
    auto& t = o->addComponent<Text>();
    t.size = {200, 50};
    t.bestFit = true;
    t.bestFitMaxSize = 40;
    t.text = "short";
    engine.spawn(std::move(o), canvas);
    EXPECT_EQ(t.drawnSize(), 40);
    t.text = "a much longer line of text than fits";
    // The size follows the text as soon as it is asked for; no frame is stepped between the change
    // and the check.
    EXPECT_LT(t.drawnSize(), 40);
    EXPECT_GE(t.drawnSize(), t.bestFitMinSize);
}

// A press and its release polled in the same frame are seen in two frames, so a quick click or tap
// is never begun and ended where only one of them can be read; what came after waits with them.
TEST_F(UiTest, AReleasePolledWithItsPressIsSeenTheFrameAfter) {
    // Both rounds use the same engine, so each must end with nothing pressed or pending; the third
    // step sees to that.
    for (bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        if (touch) {
            host.touchDown({300, 300});
            host.touchUp({300, 300});
        } else {
            host.pressPointer({300, 300});
            host.releasePointer({300, 300});
        }
        // Queued after the release, so it has to be held back with it: taking it in the first
        // frame would put the press at 400 instead of 300.
        host.movePointer({400, 300});
        host.step(engine);
        EXPECT_TRUE(engine.pointerPressedThisFrame());
        EXPECT_FALSE(engine.pointerReleasedThisFrame());
        // A touch counts for the engine's pointer but not as a mouse button, so this is true only
        // in the mouse round.
        EXPECT_EQ(engine.input().mousePressedThisFrame(MouseButton::Left), !touch);
        host.step(engine);
        EXPECT_FALSE(engine.pointerPressedThisFrame());
        EXPECT_TRUE(engine.pointerReleasedThisFrame());
        EXPECT_EQ(engine.input().mouseReleasedThisFrame(MouseButton::Left), !touch);
        EXPECT_FLOAT_EQ(engine.pointerScreen().x, 400) << "the move after the release came with it";
        host.step(engine);
        EXPECT_FALSE(engine.pointerReleasedThisFrame());
    }
}
