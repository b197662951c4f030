#pragma once
// The game's fonts measured without a window or a renderer: texts laid out as the SDL renderer lays
// them out, so a host without a display (the layout tests) sees the real glyph widths.
#include "engine/platform/Host.h"
#include <memory>

namespace mk::sdl {

class FontMetrics final : public TextMetrics {
  public:
    FontMetrics(); // starts SDL_ttf for as long as it lives; logs when it cannot
    ~FontMetrics() override;
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    // False when SDL_ttf could not start or no font file was found: every text measures empty.
    bool ok() const;
    Vec2 measureText(const std::string& font, float size, const std::vector<TextRun>& runs) override;

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace mk::sdl
