#pragma once
// Plain and rich text: font, size, best-fit maximum, colour, "<b>" bold runs and line breaks.
#include "engine/ui/Graphic.h"
#include <string>
#include <vector>

namespace mk {

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }
    std::string text;
    std::string font = "start"; // "start" or "asian"
    float fontSize = 32;
    bool bestFit = false; // shrink to fit the box, never above `bestFitMaxSize`
    float bestFitMaxSize = 32;
    float bestFitMinSize = 21; // the smallest size the screens draw (14 pixels on a 1280 x 720 window)
    bool rich = false; // honour "<b>" runs
    bool wrap = false; // break lines at the box's width (before best fit shrinks the text)
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;

    void emit(std::vector<DrawCommand>& out) const override;
    std::vector<TextRun> runs() const;
    // The size drawn: fontSize, or the best fit within the box.
    float drawnSize() const;
    // The runs as drawn: with the line breaks that wrapping puts in.
    std::vector<TextRun> drawnRuns() const;

  protected:
    // This text's command with its box, runs, font, colour and alignment; false when nothing shows.
    // `scale` is the canvas pixels per local unit of the box's height.
    bool baseCommand(DrawCommand& cmd, float& scale) const;
    // Sets the drawn size of a base command and its squeeze when the box is turned or scaled unevenly.
    void sizeCommand(DrawText& d, float fittedSize, float scale) const;

    // Wraps and fits `runs` in place and returns the size; the last answer is kept, since texts change
    // far less often than they are drawn.
    float layout(std::vector<TextRun>& runs) const;

  private:
    struct Layout {
        std::vector<TextRun> in, out;
        std::string font;
        float width = 0, height = 0, fontSize = 0, maxSize = 0, minSize = 0, size = 0;
        bool bestFit = false;
        bool valid = false;
    };
    mutable Layout layout_;
};

// Splits rich text into runs: "<b>" starts bold, "</b>" ends it; other tags stay literal.
std::vector<TextRun> parseRichText(const std::string& text);

} // namespace mk
