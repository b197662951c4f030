/*
 * Plays window, sound device, input and platform in one object, so tests can drive the engine
 * frame by frame and look at what it did. Real time moves only when a step adds to it or a test
 * sets it, and sounds run out against that clock. Injected events wait in a queue until the input
 * is polled, and leave it in the order they came.
 */
#include "backends/headless/HeadlessHost.h"
#include <algorithm>

#ifndef MURKHOLD_CONTENT_DIR
#define MURKHOLD_CONTENT_DIR "content"
#endif
#ifndef MURKHOLD_ASSET_DIR
#define MURKHOLD_ASSET_DIR "assets"
#endif

namespace mk {

HeadlessHost::HeadlessHost(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {
    // Without a folder from the test, the platform's default data folder is used.
    if (dataDir_.empty()) dataDir_ = defaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
}

std::filesystem::path HeadlessHost::contentDir() const {
    return MURKHOLD_CONTENT_DIR;
}
std::filesystem::path HeadlessHost::assetDir() const {
    return MURKHOLD_ASSET_DIR;
}

void HeadlessHost::step(Engine& engine, int frames, double step) {
    for (int i = 0; i < frames; ++i) {
        // Time moves first, so anything the frame reads from realTime() already includes this
        // step.
        realTime_ += step;
        engine.frame(step);
    }
}

void HeadlessHost::stepSeconds(Engine& engine, double seconds, double step) {
    // The tiny margin keeps rounding from costing an extra frame when the summed steps land just
    // under the goal. The loop watches the engine's clock, so game time must be advancing for it
    // to end.
    double until = engine.clock().time() + seconds - 1e-9;
    while (engine.clock().time() < until)
        this->step(engine, 1, step);
}

namespace {
InputEvent pointerEvent(InputEvent::Kind kind, Vec2 p, int device = 0) {
    InputEvent e;
    e.kind = kind;
    e.position = p;
    e.device = device;
    return e;
}
} // namespace

void HeadlessHost::movePointer(Vec2 p) {
    inject(pointerEvent(InputEvent::Kind::MouseMove, p));
}
void HeadlessHost::pressPointer(Vec2 p) {
    inject(pointerEvent(InputEvent::Kind::MouseDown, p));
}
void HeadlessHost::releasePointer(Vec2 p) {
    inject(pointerEvent(InputEvent::Kind::MouseUp, p));
}
void HeadlessHost::touchDown(Vec2 p, int finger) {
    inject(pointerEvent(InputEvent::Kind::TouchDown, p, finger));
}
void HeadlessHost::touchMove(Vec2 p, int finger) {
    inject(pointerEvent(InputEvent::Kind::TouchMove, p, finger));
}
void HeadlessHost::touchUp(Vec2 p, int finger) {
    inject(pointerEvent(InputEvent::Kind::TouchUp, p, finger));
}
void HeadlessHost::gamepadButton(GamepadButton b, bool down, int pad) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::GamepadDown : InputEvent::Kind::GamepadUp;
    e.button = b;
    e.device = pad;
    inject(e);
}

void HeadlessHost::draw(const std::vector<DrawCommand>& commands, Color) {
    ++drawCalls_;
    // With recording off, lastDraw() keeps the older list while the call count still rises.
    if (recordDraw) lastDraw_ = commands;
}

Vec2 HeadlessHost::measureText(const std::string& font, float size, const std::vector<TextRun>& runs) {
    if (textMetrics) return textMetrics->measureText(font, size, runs);
    // A steady stand-in for a font: every character 0.55 em wide, lines 1.2 em high.
    float widest = 0, line = 0;
    // Empty text still measures one line high; at size 20, "ab\nc" gives 22 by 48.
    int lines = 1;
    for (const auto& r : runs)
        for (std::size_t i = 0; i < r.text.size(); ++i) {
            unsigned char ch = static_cast<unsigned char>(r.text[i]);
            if (ch == '\n') {
                widest = std::max(widest, line);
                line = 0;
                ++lines;
            } else if (ch == 0xC2 && i + 1 < r.text.size() &&
                       static_cast<unsigned char>(r.text[i + 1]) == 0xAD) {
                ++i; // a soft hyphen takes no room
            } else if ((ch & 0xC0) != 0x80) {
                // Continuation bytes add nothing, so a UTF-8 character counts once, by its first
                // byte: at size 20 a two-byte "é" takes 11 and a three-byte character 20.
                line += size * (ch >= 0xE0 ? 1.0f : 0.55f);
            }
        }
    widest = std::max(widest, line);
    return {widest, size * 1.2f * float(lines)};
}

int HeadlessHost::play(const ClipData& clip, float volume, bool loop, const std::string& group) {
    int id = nextVoice_++;
    sounds_.push_back({clip.name, volume, loop, group, id, clip.length()});
    // The end is fixed in real time at the start; isPlaying() ignores it for a loop, which lasts
    // until it is stopped.
    voices_.push_back({id, realTime_ + clip.length(), loop, false});
    return id;
}

void HeadlessHost::stop(int voice) {
    // The voice is only marked, and its record in sounds_ stays for tests to read.
    for (auto& v : voices_)
        if (v.id == voice) v.stopped = true;
}

void HeadlessHost::setVolume(int voice, float volume) {
    // Overwrites the recorded volume, so sounds() shows the latest one, not the one the sound
    // started with.
    for (auto& s : sounds_)
        if (s.voice == voice) s.volume = volume;
}

bool HeadlessHost::isPlaying(int voice) const {
    for (const auto& v : voices_)
        if (v.id == voice) return !v.stopped && (v.loop || realTime_ < v.endsAt);
    return false;
}

void HeadlessHost::poll(std::vector<InputEvent>& out) {
    while (!pending_.empty()) {
        out.push_back(std::move(pending_.front()));
        pending_.pop_front();
    }
}

} // namespace mk
