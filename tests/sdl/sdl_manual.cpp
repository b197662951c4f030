// A look at the SDL host by eye (not part of ctest): draws shapes, pictures and texts in every
// script the game writes, plays a tone, and saves a screenshot to look at.
//
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./sdl_manual /tmp/shot.png [frames] [width height]
//
// Build it against the backend_sdl and engine libraries of a build folder, e.g.
//   g++ -std=c++20 -I. tests/sdl/sdl_manual.cpp build-x/libbackend_sdl.a build-x/libengine.a
//       $(pkg-config --libs sdl2 SDL2_ttf SDL2_image SDL2_mixer) -o sdl_manual
#include "backends/sdl/SdlHost.h"
#include "engine/platform/Log.h"
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace mk;

// Creates the parent folders first because an ofstream does not make them, so a nested name such
// as Weapon/dagger.svg would otherwise fail to open. A file left by an earlier run is overwritten.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Pictures of our own, one drawn in currentColor like the icons, one in fixed colours like a flag.
std::filesystem::path makeAssets() {
    // The folder name is fixed, so repeated runs reuse the same folder instead of filling the temp
    // directory with new ones.
    const auto dir = std::filesystem::temp_directory_path() / "murkhold-sdl-manual";
    // The path below this folder, without .svg, is the name scene() asks for: "Weapon/dagger".
    // Rename one and the other must follow.
    writeFile(
        dir / "Weapon/dagger.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512"><path fill="currentColor" )"
        R"(d="M256 24 L300 300 L380 300 L380 330 L290 330 L290 470 L222 470 L222 330 L132 330 L132 300 )"
        R"(L212 300 Z"/><circle cx="256" cy="490" r="18" fill="currentColor"/></svg>)");
    // Three stripes of 160 make up the 480 height. The picture is 4:3, and scene() draws it at 120
    // x 90 to keep that shape.
    writeFile(
        dir / "Flags/test.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 640 480"><rect width="640" height="160" )"
        R"(fill="#fff"/><rect y="160" width="640" height="160" fill="#0039a6"/><rect y="320" width="640" )"
        R"(height="160" fill="#d52b1e"/></svg>)");
    return dir;
}

// Positions are centres, not corners: centre {150, 100} with size {200, 120} covers x 50 to 250
// and y 40 to 160. An empty picture name leaves a plain shape in the given colour.
DrawCommand image(Vec2 centre, Vec2 size, Color color, std::string picture = "", float angle = 0) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Image;
    c.image.quad = {centre, size, angle};
    c.image.color = color;
    c.image.picture = std::move(picture);
    return c;
}

// The box is given by its centre, as in image(), and align and valign place the runs inside it.
// The colour is the same for all texts here.
DrawCommand text(Vec2 centre, Vec2 size, std::vector<TextRun> runs, float px, std::string font = "start",
                 TextAlign align = TextAlign::Left, TextVAlign valign = TextVAlign::Top, float angle = 0) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text.quad = {centre, size, angle};
    c.text.runs = std::move(runs);
    c.text.size = px;
    c.text.font = std::move(font);
    c.text.color = Color::rgb(240, 232, 210);
    c.text.align = align;
    c.text.valign = valign;
    return c;
}

// Builds the whole list afresh for a moment t in seconds. Just the bar's fill depends on t; the
// rest is the same in each frame.
std::vector<DrawCommand> scene(float t) {
    std::vector<DrawCommand> list;
    // Shapes.
    list.push_back(image({150, 100}, {200, 120}, Color::rgb(180, 60, 60)));
    list.push_back(image({400, 100}, {200, 120}, Color::rgb(60, 160, 90), "", 20));
    auto rounded = image({650, 100}, {220, 130}, Color::rgb(70, 110, 200));
    rounded.image.cornerRadius = 30;
    list.push_back(rounded);
    auto outline = image({900, 100}, {220, 130}, Color::rgb(230, 200, 80));
    outline.image.cornerRadius = 24;
    outline.image.border = 6;
    list.push_back(outline);
    auto square = image({1150, 100}, {200, 120}, Color::rgb(230, 230, 230), "", -12);
    square.image.border = 3;
    list.push_back(square);
    auto bar = image({1500, 60}, {500, 40}, Color::rgb(200, 40, 40));
    bar.image.cornerRadius = 20;
    bar.image.fill = FillMethod::Horizontal;
    // Swings between 0.2 and 0.8, so the bar is never quite empty or full. At t = 0 it is 0.5.
    bar.image.fillAmount = 0.5f + 0.3f * std::sin(t);
    // Copied after the size and corner radius are set, so both bars have the same outline. The
    // copy drops the partial fill to show the full length, and goes into the list first so that
    // the coloured part lies on top of it.
    auto barBack = bar;
    barBack.image.fill = FillMethod::None;
    barBack.image.color = Color::rgb(60, 20, 20);
    list.push_back(barBack);
    list.push_back(bar);
    auto column = image({1820, 160}, {50, 240}, Color::rgb(60, 140, 230));
    column.image.fill = FillMethod::Vertical;
    column.image.fillAmount = 0.3f;
    list.push_back(column);
    auto veil = image({1500, 160}, {500, 120}, Color::rgb(20, 10, 30));
    veil.image.dissolve = 0.45f;
    list.push_back(veil);
    // Pictures.
    list.push_back(image({120, 300}, {120, 120}, Color::rgb(255, 255, 255), "Weapon/dagger"));
    list.push_back(image({270, 300}, {120, 120}, Color::rgb(220, 60, 60), "Weapon/dagger"));
    list.push_back(image({420, 300}, {120, 120}, Color::rgb(80, 220, 120, 160), "Weapon/dagger", 45));
    list.push_back(image({570, 300}, {120, 90}, Color::rgb(255, 255, 255), "Flags/test"));
    // makeAssets() writes no picture of this name, so this asks for one that is absent from the
    // asset folder.
    list.push_back(image({720, 300}, {120, 120}, Color::rgb(200, 200, 255), "Weapon/x"));
    list.push_back(image({1000, 330}, {-300, 300}, Color::rgb(240, 190, 90), "Weapon/dagger"));
    // Texts.
    list.push_back(
        text({600, 470}, {1100, 60}, {{"Latin: The quick brown fox jumps over the lazy dog 0123"}}, 40));
    list.push_back(text({600, 530}, {1100, 60}, {{"Русский: Съешь же ещё этих мягких булок"}}, 40));
    list.push_back(text({600, 590}, {1100, 60}, {{"Polski: Zażółć gęślą jaźń ąęłńóśźż"}}, 40));
    list.push_back(
        text({600, 650}, {1100, 60}, {{"Türkçe: ğışİ Pijamalı hasta yağız şoföre çabucak güvendi"}}, 40));
    // The flag on a run makes that run bold and leaves its neighbours regular, so one line mixes
    // both weights.
    list.push_back(text({600, 710}, {1100, 60},
                        {{"中文 日本語 한국어 "}, {"太字 굵게 粗体", true}, {" mixed Latin"}}, 40, "asian"));
    list.push_back(text({600, 770}, {1100, 60},
                        {{"start font falls back: 中文, 日本語, 한국어 and "}, {"bold", true}}, 40));
    list.push_back(
        text({600, 830}, {1100, 60}, {{"Bold run: "}, {"Gold 25, Life 10/10", true}, {" then regular"}}, 40));
    // The next three texts use this same centre and size, so its edges, x 1200 to 1800 and y 410
    // to 710, show whether each alignment lands where it should.
    auto boxed = image({1500, 560}, {600, 300}, Color::rgb(40, 40, 60));
    list.push_back(boxed);
    list.push_back(text({1500, 560}, {600, 300}, {{"Centred\nin the middle\nof a box"}}, 36, "start",
                        TextAlign::Center, TextVAlign::Middle));
    list.push_back(
        text({1500, 560}, {600, 300}, {{"top right"}}, 24, "start", TextAlign::Right, TextVAlign::Top));
    list.push_back(
        text({1500, 560}, {600, 300}, {{"bottom left"}}, 24, "start", TextAlign::Left, TextVAlign::Bottom));
    list.push_back(text({1500, 900}, {500, 80}, {{"Rotated text 15°"}}, 44, "start", TextAlign::Center,
                        TextVAlign::Middle, 15));
    list.push_back(text({300, 1000}, {500, 80}, {{"small 14 px text reads fine"}}, 14));
    // A veil dissolving in steps across the bottom edge.
    for (int i = 0; i < 6; ++i) {
        // Centres are 110 apart and the squares 100 wide, which leaves a gap of 10 between steps.
        auto step = image({700 + 110.0f * i, 1000}, {100, 100}, Color::rgb(0, 0, 0));
        // Runs 0, 0.2, 0.4 and so on up to 1, both ends included. The divisor must stay a float:
        // whole-number division would give 0 for the first five steps.
        step.image.dissolve = i / 5.0f;
        list.push_back(step);
    }
    return list;
}

// Half a second of a 440 Hz sine: 11025 samples at 22050 a second. That is 220 whole cycles, so
// the wave ends close to zero rather than breaking off at a peak. The rate in the formula must
// match sampleRate, or the pitch shifts.
ClipData tone() {
    ClipData clip;
    clip.name = "manual-tone";
    clip.sampleRate = 22050;
    for (int i = 0; i < 22050 / 2; ++i)
        clip.samples.push_back(0.3f * std::sin(float(i) * 440.0f * 6.2832f / 22050));
    return clip;
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path shot = argc > 1 ? argv[1] : "/tmp/murkhold-sdl-manual.png";
    const int frames = argc > 2 ? std::atoi(argv[2]) : 10;
    SdlHostConfig config;
    config.assetDir = makeAssets();
    // Width and height count only as a pair; with just a width given, the config keeps its own
    // defaults.
    if (argc > 4) {
        config.width = std::atoi(argv[3]);
        config.height = std::atoi(argv[4]);
    }
    auto host = SdlHost::create(config);
    // Exit codes: 1 when there is no host, 2 when the screenshot was not saved, 0 otherwise.
    if (!host) return 1;
    Platform& platform = host->platform();
    std::printf("window %.0f x %.0f, language %s, handheld %d, %zu display modes\n", platform.windowSize().x,
                platform.windowSize().y, platform.deviceLanguage().c_str(), int(platform.isHandheld()),
                platform.displayModes().size());
    const Vec2 corner = platform.windowToCanvas({0, 0});
    std::printf("window (0,0) is canvas (%.1f, %.1f)\n", corner.x, corner.y);

    const ClipData clip = tone();
    const int voice = host->audio().play(clip, 0.5f, false, "Sound");
    std::printf("voice %d playing %d\n", voice, int(host->audio().isPlaying(voice)));

    for (const char* s : {"Hello", "Hello\nWorld", "中文 日本語 한국어"}) {
        const Vec2 m = host->renderer().measureText("start", 40, {{s}});
        std::printf("measure \"%s\" at 40: %.1f x %.1f\n", s, m.x, m.y);
    }

    std::vector<InputEvent> events;
    const auto begin = std::chrono::steady_clock::now();
    for (int f = 0; f < frames && !platform.quitRequested(); ++f) {
        // Emptied before each poll so that the keys printed below belong to this frame.
        events.clear();
        host->input().poll(events);
        for (const InputEvent& e : events)
            if (e.kind == InputEvent::Kind::KeyDown) std::printf("key %s\n", e.key.c_str());
        // Time comes from the frame number, not the clock, so a given frame shows the same scene
        // on any machine. With the default 10 frames the last one has t = 9 / 60 = 0.15.
        host->renderer().draw(scene(float(f) / 60.0f), Color::rgb(28, 24, 34));
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    std::printf("%d frames, %.2f ms a frame\n", frames, ms / frames);
    host->audio().stop(voice);
    std::printf("after stop playing %d\n", int(host->audio().isPlaying(voice)));
    // Taken after the loop, so it follows the last scene drawn and its cost stays out of the frame
    // time printed above.
    const bool saved = host->renderer().saveScreenshot(shot);
    std::printf("screenshot %s: %d\n", shot.string().c_str(), int(saved));
    return saved ? 0 : 2;
}
