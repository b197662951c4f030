#pragma once
// Lays a text out in lines and in pieces of one font each: every character is written with the
// first font of the chain that has it, so no missing-glyph box ever shows.
#include "backends/sdl/FontLibrary.h"
#include "engine/platform/Host.h"
#include <string>
#include <unordered_map>
#include <vector>

namespace mk::sdl {

struct TextPiece {
    TtfFont* font = nullptr;
    std::string text; // UTF-8, one line, not empty
    int x = 0;        // from the line's left edge
    int y = 0;        // top of the piece's font box, from the block's top
};

struct TextLine {
    std::vector<TextPiece> pieces;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    int width = 0;         // widest line
    int height = 0;        // all lines
    bool drawable = false; // false when no font could be opened
};

// `px`: the font size in pixels. The pieces' fonts hold that size until a font is next opened at
// another: draw the block before laying out the next.
TextBlock layoutText(FontLibrary& fonts, const std::string& font, int px, const std::vector<TextRun>& runs);

// Texts are laid out at whole pixel sizes up to this one; larger ones are drawn from it, scaled up.
inline constexpr int kLargestTextPx = 400;
// The pixel size a text of `size` is laid out at: the nearest whole one, 1 to kLargestTextPx.
int textPx(float size);
// Names a text's layout (font, pixel size, runs), for the caches that keep laid-out texts.
std::string textKey(const std::string& font, int px, const std::vector<TextRun>& runs);

// A text's size at any size, laid out at textPx and scaled as it is drawn; the sizes measured are
// kept, so measuring a text again (best fit, wrapping) costs a look-up.
class TextMeasurer {
  public:
    explicit TextMeasurer(FontLibrary& fonts) : fonts_(fonts) {}
    // Empty for a size that is not a positive number.
    Vec2 measure(const std::string& font, float size, const std::vector<TextRun>& runs);
    // Drops the sizes kept.
    void forget() { sizes_.clear(); }

  private:
    FontLibrary& fonts_;
    std::unordered_map<std::string, Vec2> sizes_;
};

} // namespace mk::sdl
