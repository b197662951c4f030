#pragma once
// Lays a text out in lines and in pieces of one font each: every character is written with the
// first font of the chain that has it, so no missing-glyph box ever shows.
#include "backends/sdl/FontLibrary.h"
#include "engine/platform/Host.h"
#include <string>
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

} // namespace mk::sdl
