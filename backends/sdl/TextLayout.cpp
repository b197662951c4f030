#include "backends/sdl/TextLayout.h"
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <utf8.h>

namespace mk::sdl {
namespace {

struct Pen {
    TtfFont* font = nullptr;
    std::string text;
};

constexpr float kLinePitch = 1.22f;     // ems from one line of a paragraph to the next
constexpr std::size_t kMaxSizes = 8192; // sizes a TextMeasurer keeps; past them it starts afresh

// Characters that take the font of the text around them rather than splitting it.
bool isNeutral(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0xa0 || (c >= 0x2000 && c <= 0x200f);
}

class Layouter {
  public:
    Layouter(FontLibrary& fonts, const std::string& font, int px) : fonts_(fonts), name_(font), px_(px) {
        primary_ = firstFont(pick(false));
        lines_.emplace_back();
    }
    bool ok() const { return primary_ != nullptr; }

    void add(const TextRun& run) {
        Chain& chain = pick(run.bold);
        if (!firstFont(chain)) return;
        const std::string text = utf8::replace_invalid(run.text);
        for (auto it = text.begin(); it != text.end();) {
            const auto start = it;
            const uint32_t c = utf8::unchecked::next(it);
            if (c == '\n') {
                closePiece();
                lines_.emplace_back();
                continue;
            }
            // A soft hyphen only marks where a long word may break; wrapping draws the hyphen it needs.
            if (c == '\r' || c == 0xad || (c < 0x20 && c != '\t')) continue;
            TtfFont* font = pen_.font && isNeutral(c) ? pen_.font : chooseFont(chain, c);
            if (font != pen_.font) closePiece();
            pen_.font = font;
            if (c == '\t')
                pen_.text += ' ';
            else
                pen_.text.append(start, it);
        }
        closePiece(); // a new run may change the weight
    }

    TextBlock finish() {
        TextBlock block;
        block.drawable = true;
        const int primaryAscent = TTF_FontAscent(primary_), primaryDescent = -TTF_FontDescent(primary_);
        const int lineSkip = std::max(TTF_FontLineSkip(primary_), primaryAscent + primaryDescent);
        // Lines of a paragraph follow each other closer than the fonts' own spacing (about 1.36 em
        // for Noto Sans, 1.45 for Noto Sans CJK), which leaves wrapped texts looking double-spaced;
        // the last line keeps its whole height, so no glyph is cut.
        const int closer = std::max(0, lineSkip - int(std::lround(float(px_) * kLinePitch)));
        int top = 0;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            Line& source = lines_[i];
            TextLine line;
            int ascent = primaryAscent, descent = primaryDescent, x = 0;
            for (const Pen& piece : source.pieces) {
                ascent = std::max(ascent, TTF_FontAscent(piece.font));
                descent = std::max(descent, -TTF_FontDescent(piece.font));
            }
            line.top = top;
            line.height = std::max(lineSkip, ascent + descent);
            const int baseline = top + ascent + (line.height - ascent - descent) / 2;
            for (Pen& piece : source.pieces) {
                int w = 0, h = 0;
                TTF_SizeUTF8(piece.font, piece.text.c_str(), &w, &h);
                line.pieces.push_back(
                    {piece.font, std::move(piece.text), x, baseline - TTF_FontAscent(piece.font)});
                x += w;
            }
            line.width = x;
            block.width = std::max(block.width, x);
            top += i + 1 < lines_.size() ? line.height - closer : line.height;
            block.lines.push_back(std::move(line));
        }
        block.height = top;
        return block;
    }

  private:
    struct Line {
        std::vector<Pen> pieces;
    };

    // The faces of a weight, each opened only once a character needs it.
    struct Chain {
        std::vector<Face> faces;
        std::vector<TtfFont*> fonts; // null until opened (or when it cannot be)
        std::vector<bool> tried;
        bool ready = false;
    };

    Chain& pick(bool bold) {
        Chain& chain = bold ? bold_ : regular_;
        if (!chain.ready) {
            chain.ready = true;
            chain.faces = fonts_.chain(name_, bold);
            chain.fonts.assign(chain.faces.size(), nullptr);
            chain.tried.assign(chain.faces.size(), false);
        }
        return chain;
    }

    TtfFont* fontAt(Chain& chain, size_t i) {
        if (!chain.tried[i]) {
            chain.tried[i] = true;
            chain.fonts[i] = fonts_.open(chain.faces[i], px_);
        }
        return chain.fonts[i];
    }

    TtfFont* firstFont(Chain& chain) {
        for (size_t i = 0; i < chain.faces.size(); ++i)
            if (TtfFont* font = fontAt(chain, i)) return font;
        return nullptr;
    }

    TtfFont* chooseFont(Chain& chain, uint32_t c) {
        for (size_t i = 0; i < chain.faces.size(); ++i)
            if (TtfFont* font = fontAt(chain, i); font && TTF_GlyphIsProvided32(font, c)) return font;
        return firstFont(chain);
    }

    void closePiece() {
        if (!pen_.text.empty()) lines_.back().pieces.push_back(std::move(pen_));
        pen_ = Pen{};
    }

    FontLibrary& fonts_;
    std::string name_;
    int px_;
    Chain regular_, bold_;
    TtfFont* primary_ = nullptr;
    std::vector<Line> lines_;
    Pen pen_;
};

} // namespace

TextBlock layoutText(FontLibrary& fonts, const std::string& font, int px, const std::vector<TextRun>& runs) {
    Layouter layouter(fonts, font, px);
    if (!layouter.ok()) return {};
    for (const TextRun& run : runs)
        layouter.add(run);
    return layouter.finish();
}

int textPx(float size) {
    return int(std::lround(std::clamp(size, 1.0f, float(kLargestTextPx))));
}

std::string textKey(const std::string& font, int px, const std::vector<TextRun>& runs) {
    std::string key = font;
    key += '\x1f';
    key += std::to_string(px);
    for (const TextRun& run : runs) {
        key += run.bold ? "\x1e"
                          "b"
                        : "\x1e"
                          "r";
        key += run.text;
    }
    return key;
}

Vec2 TextMeasurer::measure(const std::string& font, float size, const std::vector<TextRun>& runs) {
    if (!(size > 0) || !std::isfinite(size)) return {};
    const int px = textPx(size);
    std::string key = textKey(font, px, runs);
    Vec2 measured;
    if (auto it = sizes_.find(key); it != sizes_.end()) {
        measured = it->second;
    } else {
        const TextBlock block = layoutText(fonts_, font, px, runs);
        measured = {float(block.width), float(block.height)};
        if (sizes_.size() >= kMaxSizes) sizes_.clear();
        sizes_.emplace(std::move(key), measured);
    }
    return measured * (size / float(px));
}

} // namespace mk::sdl
