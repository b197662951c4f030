#include "backends/sdl/FontMetrics.h"
#include "backends/sdl/FontLibrary.h"
#include "backends/sdl/TextLayout.h"
#include "engine/platform/Log.h"
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace mk::sdl {
namespace {

constexpr int kLargestTextPx = 400; // as the renderer: larger texts are drawn from this size, scaled
constexpr std::size_t kMaxSizes = 8192;

// SDL_ttf counts its starts; each one is matched by a stop.
struct TtfStart {
    TtfStart() : ok(TTF_Init() == 0) {
        if (!ok) logError(std::string("cannot start SDL_ttf to measure texts: ") + TTF_GetError());
    }
    ~TtfStart() {
        if (ok) TTF_Quit();
    }
    TtfStart(const TtfStart&) = delete;
    TtfStart& operator=(const TtfStart&) = delete;
    bool ok;
};

} // namespace

struct FontMetrics::Parts {
    TtfStart ttf;                     // first made, last gone
    std::optional<FontLibrary> fonts; // only once SDL_ttf runs
    std::unordered_map<std::string, Vec2> sizes;
};

FontMetrics::FontMetrics() : parts_(std::make_unique<Parts>()) {
    if (parts_->ttf.ok) parts_->fonts.emplace();
}

FontMetrics::~FontMetrics() = default;

bool FontMetrics::ok() const {
    return parts_->fonts && !parts_->fonts->chain("start", false).empty();
}

Vec2 FontMetrics::measureText(const std::string& font, float size, const std::vector<TextRun>& runs) {
    if (!parts_->fonts || !(size > 0) || !std::isfinite(size)) return {};
    const int px = int(std::lround(std::clamp(size, 1.0f, float(kLargestTextPx))));
    std::string key = font + '\x1f' + std::to_string(px);
    for (const TextRun& run : runs) {
        key += run.bold ? "\x1e"
                          "b"
                        : "\x1e"
                          "r";
        key += run.text;
    }
    Vec2 measured;
    if (auto it = parts_->sizes.find(key); it != parts_->sizes.end()) {
        measured = it->second;
    } else {
        const TextBlock block = layoutText(*parts_->fonts, font, px, runs);
        measured = {float(block.width), float(block.height)};
        if (parts_->sizes.size() >= kMaxSizes) parts_->sizes.clear();
        parts_->sizes.emplace(std::move(key), measured);
    }
    return measured * (size / float(px));
}

} // namespace mk::sdl
