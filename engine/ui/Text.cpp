/*
 * Turns a string and its settings into one draw command holding styled runs and a size in canvas
 * pixels. emit has baseCommand fill in the box and runs, gets a size in local units, and lets
 * sizeCommand scale it to the canvas. When wrapping is on, layout supplies both the line breaks
 * and the size. Its last answer sits in a mutable member, so even the const calls write to shared
 * state.
 */
#include "engine/ui/Text.h"
#include "engine/scene/Engine.h"
#include "engine/ui/TextWrap.h"
#include <algorithm>
#include <cmath>

namespace mk {

std::vector<TextRun> parseRichText(const std::string& text) {
    std::vector<TextRun> runs;
    bool bold = false;
    std::string current;
    // Must run before `bold` changes, since it stamps the collected text with the current weight.
    // "a<b>b</b>" gives a plain "a" and a bold "b"; empty pieces add no run.
    auto flush = [&] {
        if (!current.empty()) runs.push_back({current, bold});
        current.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 3, "<b>") == 0) {
            flush();
            bold = true;
            i += 3;
        } else if (text.compare(i, 4, "</b>") == 0) {
            flush();
            bold = false;
            i += 4;
        } else {
            current += text[i++];
        }
    }
    flush();
    return runs;
}

std::vector<TextRun> Text::runs() const {
    if (rich) return parseRichText(text);
    if (text.empty()) return {};
    return {TextRun{text, false}};
}

float Text::drawnSize() const {
    if (wrap) {
        std::vector<TextRun> r = runs();
        return layout(r);
    }
    if (!bestFit) return fontSize;
    float maxSize = bestFitMaxSize;
    if (!Engine::hasCurrent()) return maxSize;
    auto r = runs();
    if (r.empty()) return maxSize;
    Vec2 measured = Engine::current().host().renderer().measureText(font, maxSize, r);
    if (measured.x <= 0 || measured.y <= 0) return maxSize;
    // Measures once at the maximum and scales down in proportion. Text measuring 400 by 40 at size
    // 32 in a 200 by 50 box gives a fit of 0.5 and size 16, which a minimum of 21 then raises to
    // 21.
    float fit = std::min({1.0f, size.x / measured.x, size.y / measured.y});
    return std::max(bestFitMinSize, std::floor(maxSize * fit));
}

std::vector<TextRun> Text::drawnRuns() const {
    std::vector<TextRun> r = runs();
    if (wrap) layout(r);
    return r;
}

float Text::layout(std::vector<TextRun>& r) const {
    // Without an engine there is no renderer to measure with, so the runs stay unwrapped and
    // nothing is cached.
    if (r.empty() || !Engine::hasCurrent()) return bestFit ? bestFitMaxSize : fontSize;
    Layout& last = layout_;
    // Each input that affects the result has to be compared here; a new setting left out would
    // keep drawing the old breaks and size.
    if (last.valid && last.font == font && last.width == size.x && last.height == size.y &&
        last.fontSize == fontSize && last.maxSize == bestFitMaxSize && last.minSize == bestFitMinSize &&
        last.bestFit == bestFit && last.in == r) {
        r = last.out;
        return last.size;
    }
    Renderer& renderer = Engine::current().host().renderer();
    auto wrapAt = [&](float s) {
        return wrapRuns(r, size.x, [&](const std::vector<TextRun>& line) {
            return renderer.measureText(font, s, line).x;
        });
    };
    float chosen = fontSize;
    std::vector<TextRun> wrapped;
    if (!bestFit) {
        wrapped = wrapAt(fontSize);
    } else {
        // The largest whole size whose wrapped lines fit the box; the smallest allowed when none does.
        for (float s = std::floor(bestFitMaxSize);; s -= 1) {
            // Wrapped afresh at each size, since smaller letters may need fewer breaks.
            wrapped = wrapAt(s);
            const Vec2 m = renderer.measureText(font, s, wrapped);
            chosen = s;
            // With a maximum of 32 and a minimum of 21 the loop tries 32, 31 and so on, and ends
            // at 21 at the latest, because 20 would be below the minimum.
            if ((m.x <= size.x && m.y <= size.y) || s - 1 < bestFitMinSize) break;
        }
    }
    // `r` still holds the unwrapped input here and is stored as the key, so this must come before
    // it is overwritten.
    last = {r,      wrapped, font, size.x, size.y, fontSize, bestFitMaxSize, bestFitMinSize,
            chosen, bestFit, true};
    r = std::move(wrapped);
    return chosen;
}

bool Text::baseCommand(DrawCommand& cmd, float& scale) const {
    if (text.empty() || color.a <= 0.001f) return false;
    cmd.kind = DrawCommand::Kind::Text;
    DrawText& d = cmd.text;
    d.quad = canvasQuad();
    if (d.quad.size.x < 0.01f || d.quad.size.y < 0.01f) return false;
    d.runs = runs();
    d.font = font;
    d.color = color;
    d.align = align;
    d.valign = valign;
    scale = size.y > 0 ? d.quad.size.y / size.y : 1;
    return true;
}

void Text::sizeCommand(DrawText& d, float fittedSize, float scale) const {
    // Height sets the size and width only the squeeze: a 200 by 50 box drawn 100 by 50 has scale 1
    // and scaleX 0.5.
    d.size = fittedSize * scale;
    // Wider or narrower than the font's own proportions: the box was squeezed by a turn or a scale.
    if (size.x > 0 && scale > 0) d.scaleX = std::clamp(d.quad.size.x / (size.x * scale), 0.0f, 4.0f);
}

void Text::emit(std::vector<DrawCommand>& out) const {
    DrawCommand cmd;
    float scale = 1;
    if (!baseCommand(cmd, scale)) return;
    // layout works directly on the command's runs so that the breaks end up in it; drawnSize wraps
    // a copy and returns only the size.
    const float fitted = wrap ? layout(cmd.text.runs) : drawnSize();
    sizeCommand(cmd.text, fitted, scale);
    out.push_back(std::move(cmd));
}

} // namespace mk
