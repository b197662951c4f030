/*
 * Measures text through SDL_ttf alone. The constructor builds SDL_ttf's start, then the font
 * library, then a measurer working on that library, and stops after the first step if SDL_ttf
 * fails. Later calls look at which parts exist instead of keeping a separate failure flag.
 */
#include "backends/sdl/FontMetrics.h"
#include "backends/sdl/FontLibrary.h"
#include "backends/sdl/TextLayout.h"
#include "engine/platform/Log.h"
#include <SDL_ttf.h>
#include <optional>

namespace mk::sdl {
namespace {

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

// Members are destroyed in reverse order, so the measurer goes before the library it refers to,
// and the library before TTF_Quit runs. Keep this order when adding a part.
struct FontMetrics::Parts {
    TtfStart ttf;                     // first made, last gone
    std::optional<FontLibrary> fonts; // only once SDL_ttf runs
    std::optional<TextMeasurer> measurer;
};

FontMetrics::FontMetrics() : parts_(std::make_unique<Parts>()) {
    if (!parts_->ttf.ok) return;
    parts_->fonts.emplace();
    parts_->measurer.emplace(*parts_->fonts);
}

FontMetrics::~FontMetrics() = default;

bool FontMetrics::ok() const {
    return parts_->fonts && !parts_->fonts->chain("start", false).empty();
}

Vec2 FontMetrics::measureText(const std::string& font, float size, const std::vector<TextRun>& runs) {
    return parts_->measurer ? parts_->measurer->measure(font, size, runs) : Vec2{};
}

} // namespace mk::sdl
