// The SDL host's drawing on SDL's software renderer in a 1280 x 720 window: unchanged frames are
// left as they stand, screenshots show the last frame at the canvas's full size, and panels, frames,
// bars and turned shapes land where the canvas puts them. Pixels are read from BMP screenshots.
#include "backends/sdl/FramePacer.h"
#include "backends/sdl/PanelMesh.h"
#include "backends/sdl/SdlHost.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/ShapeTextures.h"
#include <SDL.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace mk {
namespace {

// A 32-bit BMP as SDL writes it: the pixel at (x, y) from the top-left, as 0xRRGGBB.
struct Bmp {
    int width = 0, height = 0;
    bool topDown = false;
    std::vector<uint8_t> bytes;
    uint32_t offset = 0;
    static uint32_t u32(const uint8_t* p) {
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    static Bmp read(const std::filesystem::path& path) {
        Bmp b;
        std::ifstream in(path, std::ios::binary);
        b.bytes.assign(std::istreambuf_iterator<char>(in), {});
        if (b.bytes.size() < 54 || b.bytes[0] != 'B' || b.bytes[1] != 'M') return b;
        b.offset = u32(&b.bytes[10]);
        b.width = int32_t(u32(&b.bytes[18]));
        const int32_t h = int32_t(u32(&b.bytes[22]));
        b.topDown = h < 0;
        b.height = h < 0 ? -h : h;
        return b;
    }
    uint32_t at(int x, int y) const {
        const int row = topDown ? y : height - 1 - y;
        const size_t i = offset + (size_t(row) * size_t(width) + size_t(x)) * 4;
        return i + 3 < bytes.size() ? uint32_t(bytes[i + 2]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i]
                                    : 0;
    }
};

DrawCommand rect(Vec2 centre, Vec2 size, Color color, float angle = 0) {
    DrawCommand c;
    c.image.quad = {centre, size, angle};
    c.image.color = color;
    return c;
}

constexpr uint32_t kRed = 0xff0000, kBlue = 0x0000ff, kClear = 0x102030;
const Color kClearColor = Color::rgb(0x10, 0x20, 0x30);

class SdlDrawTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        ::setenv("SDL_RENDER_DRIVER", "software", 0);
        ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0); // no GL driver, whose own leaks the sanitizer sees
    }
    void SetUp() override {
        SdlHostConfig config;
        config.contentDir = MURKHOLD_CONTENT_DIR;
        config.assetDir = MURKHOLD_ASSET_DIR;
        host = SdlHost::create(config);
        if (!host) GTEST_SKIP() << "the SDL host cannot open a window here; see the log above";
        renderer = dynamic_cast<sdl::SdlRenderer*>(&host->renderer());
        ASSERT_NE(renderer, nullptr);
        shot = std::filesystem::temp_directory_path() /
               ("murkhold-draw-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bmp");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove(shot, ec);
    }
    Bmp screenshot() {
        EXPECT_TRUE(renderer->saveScreenshot(shot));
        return Bmp::read(shot);
    }
    std::unique_ptr<SdlHost> host;
    sdl::SdlRenderer* renderer = nullptr;
    std::filesystem::path shot;
};

TEST_F(SdlDrawTest, AnUnchangedFrameIsNotDrawnAgainButEveryChangeIs) {
    std::vector<DrawCommand> list{rect({960, 540}, {400, 300}, Color::rgb(255, 0, 0))};
    renderer->draw(list, kClearColor);
    const uint64_t first = renderer->framesShown();
    renderer->draw(list, kClearColor);
    renderer->draw(list, kClearColor);
    EXPECT_EQ(renderer->framesShown(), first);

    list[0].image.quad.centre.x += 1; // the list
    renderer->draw(list, kClearColor);
    EXPECT_EQ(renderer->framesShown(), first + 1);
    renderer->draw(list, Color::rgb(0, 0, 0)); // the clear colour
    EXPECT_EQ(renderer->framesShown(), first + 2);
    renderer->windowChanged(); // exposed or resized
    renderer->draw(list, Color::rgb(0, 0, 0));
    EXPECT_EQ(renderer->framesShown(), first + 3);
    renderer->texturesLost();
    renderer->draw(list, Color::rgb(0, 0, 0));
    EXPECT_EQ(renderer->framesShown(), first + 4);
    renderer->draw(list, Color::rgb(0, 0, 0));
    EXPECT_EQ(renderer->framesShown(), first + 4);
}

TEST_F(SdlDrawTest, AScreenshotShowsTheLastFrameAtTheCanvasSize) {
    const std::vector<DrawCommand> list{rect({480, 270}, {200, 100}, Color::rgb(255, 0, 0))};
    renderer->draw(list, kClearColor);
    renderer->draw(list, kClearColor); // left as it stood
    const Bmp b = screenshot();
    ASSERT_EQ(b.width, 1920);
    ASSERT_EQ(b.height, 1080);
    EXPECT_EQ(b.at(480, 270), kRed);
    EXPECT_EQ(b.at(385, 270), kRed);
    EXPECT_EQ(b.at(370, 270), kClear);
    EXPECT_EQ(b.at(1500, 800), kClear);
}

TEST_F(SdlDrawTest, AnOpaqueFullCanvasPanelStandsInForWhatIsUnderIt) {
    std::vector<DrawCommand> list{rect({100, 100}, {50, 50}, Color::rgb(255, 0, 0)),
                                  rect({960, 540}, {1920, 1080}, Color::rgb(0, 0, 255)),
                                  rect({300, 300}, {50, 50}, Color::rgb(255, 0, 0))};
    renderer->draw(list, kClearColor);
    const Bmp b = screenshot();
    EXPECT_EQ(b.at(100, 100), kBlue); // hidden under the panel
    EXPECT_EQ(b.at(960, 540), kBlue);
    EXPECT_EQ(b.at(300, 300), kRed); // drawn on it
}

TEST_F(SdlDrawTest, PanelsFramesAndBarsCoverTheirShapes) {
    DrawCommand panel = rect({400, 400}, {300, 200}, Color::rgb(255, 0, 0));
    panel.image.cornerRadius = 40;
    DrawCommand frame = rect({1000, 400}, {300, 200}, Color::rgb(0, 0, 255));
    frame.image.cornerRadius = 30;
    frame.image.border = 10;
    DrawCommand bar = rect({1500, 400}, {100, 400}, Color::rgb(255, 0, 0));
    bar.image.cornerRadius = 20;
    bar.image.fill = FillMethod::Vertical;
    bar.image.fillAmount = 0.5f;
    DrawCommand turned = rect({600, 850}, {300, 200}, Color::rgb(0, 0, 255), 30);
    turned.image.cornerRadius = 20;
    renderer->draw({panel, frame, bar, turned}, kClearColor);
    const Bmp b = screenshot();
    // The panel: full inside and along its straight edges, clear in its cut-off corners.
    EXPECT_EQ(b.at(400, 400), kRed);
    EXPECT_EQ(b.at(253, 400), kRed);
    EXPECT_EQ(b.at(400, 303), kRed);
    EXPECT_EQ(b.at(252, 301), kClear);
    EXPECT_EQ(b.at(240, 400), kClear);
    // The frame: its rim drawn, its middle left clear.
    EXPECT_EQ(b.at(1000, 304), kBlue);
    EXPECT_EQ(b.at(855, 400), kBlue);
    EXPECT_EQ(b.at(1000, 400), kClear);
    EXPECT_EQ(b.at(1000, 320), kClear);
    // The bar fills from the bottom: its upper half is clear.
    EXPECT_EQ(b.at(1500, 500), kRed);
    EXPECT_EQ(b.at(1500, 300), kClear);
    // The turned panel: its middle and a point along its turned long axis are drawn; the corner of
    // its upright bounds is not.
    EXPECT_EQ(b.at(600, 850), kBlue);
    EXPECT_EQ(b.at(600 + 120 * 0.866f, 850 + 120 * 0.5f), kBlue);
    EXPECT_EQ(b.at(460, 760), kClear);
}

// The window's own pixels (its surface, which SDL's software renderer draws into).
std::vector<uint32_t> windowPixels() {
    SDL_Window* window = nullptr; // the host's one window
    for (Uint32 id = 1; id < 100000 && !window; ++id)
        window = SDL_GetWindowFromID(id);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) return {};
    std::vector<uint32_t> pixels(size_t(surface->w) * size_t(surface->h));
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(&pixels[size_t(y) * size_t(surface->w)],
                    static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch),
                    size_t(surface->w) * 4);
    return pixels;
}

TEST_F(SdlDrawTest, AFrameDrawnOnlyWhereItChangedShowsWhatDrawingItWholeShows) {
    DrawCommand panel = rect({400, 400}, {300, 200}, Color{1, 0, 0, 0.7f});
    panel.image.cornerRadius = 40;
    DrawCommand frame = rect({500, 450}, {300, 200}, Color::rgb(0, 0, 255));
    frame.image.cornerRadius = 30;
    frame.image.border = 10;
    DrawCommand turned = rect({600, 500}, {300, 200}, Color{0, 1, 0, 0.8f}, 30);
    turned.image.cornerRadius = 20;
    const DrawCommand small = rect({1500, 800}, {60, 40}, Color::rgb(255, 255, 0));
    const std::vector<DrawCommand> before{panel, frame, turned, small};
    auto moved = [](DrawCommand c, float dx, float angle) {
        c.image.quad.centre.x += dx;
        c.image.quad.angle += angle;
        return c;
    };
    struct Case {
        const char* what;
        std::vector<DrawCommand> after;
    };
    const Case cases[] = {
        {"a shape under others moves", {moved(panel, 7, 0), frame, turned, small}},
        {"a turned shape turns", {panel, frame, moved(turned, 0, 9), small}},
        {"a shape is added between",
         {panel, frame, rect({520, 430}, {40, 40}, Color::rgb(255, 0, 255)), turned, small}},
        {"a shape goes", {panel, turned, small}},
        {"two far apart change", {panel, frame, turned, moved(small, -40, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer->windowChanged();
        renderer->draw(before, kClearColor);
        const uint64_t shown = renderer->framesShown();
        renderer->draw(c.after, kClearColor); // drawn where it changed
        EXPECT_EQ(renderer->framesShown(), shown + 1);
        const std::vector<uint32_t> part = windowPixels();
        renderer->windowChanged();
        renderer->draw(c.after, kClearColor); // drawn whole
        const std::vector<uint32_t> whole = windowPixels();
        ASSERT_FALSE(whole.empty());
        ASSERT_EQ(part.size(), whole.size());
        size_t differ = 0;
        for (size_t i = 0; i < whole.size(); ++i)
            differ += part[i] != whole[i];
        EXPECT_EQ(differ, 0u);
    }
}

// GPU renderers draw turned panels and frames as a mesh over the nine-slice picture; SDL's software
// renderer maps textures too (slowly, and without smoothing), so it shows where the mesh puts the
// shape's pixels.
TEST(PanelMeshTest, ATurnedPanelAndFrameCoverTheirTurnedShapes) {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(canvas, nullptr) << SDL_GetError();
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(canvas);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    {
        sdl::ShapeTextures shapes(r);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        struct Shape {
            Vec2 centre;
            int radius, border;
        };
        // A 160 x 100 panel and a frame of the same size, both turned 30 degrees clockwise.
        for (const Shape& shape : {Shape{{100, 150}, 20, 0}, Shape{{300, 150}, 20, 8}}) {
            sdl::PanelMesh mesh;
            ASSERT_TRUE(sdl::turnedPanelMesh(shape.centre, 160, 100, 30, shape.radius, shape.border,
                                             {255, 255, 255, 255}, mesh));
            SDL_Texture* picture = shapes.get(shape.radius, shape.border, 1);
            ASSERT_NE(picture, nullptr);
            SDL_RenderGeometry(r, picture, mesh.vertices, 16, mesh.indices, mesh.indexCount);
        }
        SDL_RenderFlush(r);
        auto level = [&](float x, float y) {
            const auto* row = static_cast<const uint8_t*>(canvas->pixels) + int(y) * canvas->pitch;
            return int(reinterpret_cast<const uint32_t*>(row)[int(x)] & 0xff);
        };
        // Along the turned long axis (cos 30 = 0.866, sin 30 = 0.5), from the centre out.
        auto along = [](Vec2 c, float d) { return Vec2{c.x + d * 0.866f, c.y + d * 0.5f}; };
        auto across = [](Vec2 c, float d) { return Vec2{c.x - d * 0.5f, c.y + d * 0.866f}; };
        const Vec2 panel{100, 150}, frame{300, 150};
        EXPECT_EQ(level(panel.x, panel.y), 255);
        Vec2 p = along(panel, 70);
        EXPECT_EQ(level(p.x, p.y), 255);
        p = along(panel, 90);
        EXPECT_EQ(level(p.x, p.y), 0); // past its short side
        p = across(panel, 45);
        EXPECT_EQ(level(p.x, p.y), 255);
        p = across(panel, 55);
        EXPECT_EQ(level(p.x, p.y), 0);
        // The upright bounds' corner is clear, and so is the turned shape's rounded corner.
        EXPECT_EQ(level(22, 112), 0);
        const Vec2 corner = across(along(panel, 79), 49);
        EXPECT_EQ(level(corner.x, corner.y), 0);
        // The frame: its rim drawn, its middle clear.
        p = across(frame, 46);
        EXPECT_EQ(level(p.x, p.y), 255);
        p = along(frame, 76);
        EXPECT_EQ(level(p.x, p.y), 255);
        EXPECT_EQ(level(frame.x, frame.y), 0);
        p = across(frame, 35);
        EXPECT_EQ(level(p.x, p.y), 0);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(canvas);
}

TEST(PanelMeshTest, AShapeNarrowerThanItsCornersIsLeftToTheTriangles) {
    sdl::PanelMesh mesh;
    EXPECT_FALSE(sdl::turnedPanelMesh({0, 0}, 30, 100, 10, 20, 0, {255, 255, 255, 255}, mesh));
    EXPECT_TRUE(sdl::turnedPanelMesh({0, 0}, 40, 100, 10, 20, 0, {255, 255, 255, 255}, mesh));
    EXPECT_EQ(mesh.indexCount, 54);
    EXPECT_TRUE(sdl::turnedPanelMesh({0, 0}, 40, 100, 10, 20, 5, {255, 255, 255, 255}, mesh));
    EXPECT_EQ(mesh.indexCount, 48); // a frame's middle is left out
}

TEST(FramePacerTest, VsyncThatWaitsPacesAloneAndTheTimerTakesOverWhenItDoesNot) {
    // Presents a display period apart: vsync waits, so presented frames are not delayed.
    sdl::FramePacer honoured(true, 60);
    double t = 0;
    for (int i = 0; i <= sdl::FramePacer::kProbeFrames + 1; ++i, t += 1.0 / 60) {
        honoured.presented(t);
        EXPECT_EQ(honoured.delay(t, 60), 0.0);
    }
    EXPECT_EQ(honoured.mode(), sdl::FramePacer::Mode::Vsync);
    EXPECT_TRUE(honoured.takeDecision());
    EXPECT_FALSE(honoured.takeDecision());
    EXPECT_EQ(honoured.delay(t, 60), 0.0);
    // A frame left undrawn does not wait for the display: the timer paces the next one.
    honoured.skipped();
    EXPECT_NEAR(honoured.delay(t + 0.001, 60), 1.0 / 60 - 0.001, 1e-9);

    // Vsync that stops waiting later (presents a millisecond apart) hands pacing to the timer.
    for (int i = 0; i < 10; ++i, t += 0.001) {
        honoured.presented(t);
        honoured.delay(t, 60);
    }
    EXPECT_EQ(honoured.mode(), sdl::FramePacer::Mode::Timer);
    EXPECT_GT(honoured.delay(t, 60), 0.01);

    // Frames slower than the display (a long load) do not make vsync look as if it waits.
    sdl::FramePacer slow(true, 60);
    t = 0;
    for (int i = 0; i <= 3 * sdl::FramePacer::kProbeFrames; ++i, t += 0.05) {
        slow.presented(t);
        slow.delay(t, 60);
    }
    EXPECT_EQ(slow.mode(), sdl::FramePacer::Mode::Probing);

    // Presents a millisecond apart: vsync is offered but does not wait.
    sdl::FramePacer ignored(true, 60);
    t = 0;
    for (int i = 0; i <= sdl::FramePacer::kProbeFrames + 1; ++i, t += 0.001) {
        ignored.presented(t);
        ignored.delay(t, 60);
    }
    EXPECT_EQ(ignored.mode(), sdl::FramePacer::Mode::Timer);
    EXPECT_GT(ignored.delay(t, 60), 0.01);

    // A display faster than the game's target: the timer paces even though vsync waits.
    sdl::FramePacer fast(true, 144);
    fast.presented(0);
    EXPECT_GT(fast.delay(0.002, 60), 0.01);

    // No vsync at all: the timer from the start; a long stall starts the count again.
    sdl::FramePacer none(false, 60);
    none.presented(0);
    EXPECT_GT(none.delay(0.001, 60), 0.01);
    EXPECT_EQ(none.delay(5.0, 60), 0.0);
    EXPECT_EQ(none.delay(5.0, 0), 0.0);
}

} // namespace
} // namespace mk
