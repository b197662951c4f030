/*
 * Turns styled text and vignettes into draw commands and plays the burst animation. Text is first
 * sized to its box, perhaps broken in two, then emitted with its shadow beneath. A vignette is a
 * stack of outlines of growing width. A burst records its graphics' alphas in awake, and each
 * enable restarts from them.
 */
#include "game/scenes/LevelGraphics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace mk {

// ---- StyledText ----

float StyledText::fittedSize(const std::vector<TextRun>& runs) const {
    if (!bestFit) return fontSize;
    if (!Engine::hasCurrent() || runs.empty()) return bestFitMaxSize;
    const Vec2 measured = Engine::current().host().renderer().measureText(font, bestFitMaxSize, runs);
    if (measured.x <= 0 || measured.y <= 0) return bestFitMaxSize;
    // Capped at 1, so text only shrinks: a 200 x 40 box and text measuring 250 x 50 at size 28
    // give 0.8, hence 22 after rounding down. The minimum size wins even if the text then
    // overflows.
    const float fit = std::min({1.0f, size.x / measured.x, size.y / measured.y});
    return std::max(bestFitMinSize, std::floor(bestFitMaxSize * fit));
}

std::string splitInTwoLines(const std::string& text) {
    if (text.find('\n') != std::string::npos) return text;
    // Characters counted as code points, so a break never falls inside one.
    std::vector<std::size_t> starts;
    // UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a character.
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (starts.size() < 2) return text;
    const double middle = double(starts.size()) / 2;
    std::size_t best = 0; // index into starts of the break
    double bestDistance = 1e9;
    // Starts at 1, so best == 0 can mean "no space found". In "Deep dark cave" the middle is 7 and
    // the spaces are at 4 and 9, so the break replaces the one at 9.
    for (std::size_t k = 1; k < starts.size(); ++k) {
        if (text[starts[k]] != ' ') continue;
        const double distance = std::abs(double(k) - middle);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = k;
        }
    }
    if (best != 0) return text.substr(0, starts[best]) + "\n" + text.substr(starts[best] + 1);
    const std::size_t at = starts[starts.size() / 2];
    return text.substr(0, at) + "\n" + text.substr(at);
}

void StyledText::emit(std::vector<DrawCommand>& out) const {
    DrawCommand cmd;
    float scale = 1;
    if (!baseCommand(cmd, scale)) return;
    DrawText& d = cmd.text;
    if (bold)
        for (TextRun& run : d.runs)
            run.bold = true;
    float fitted = wrap ? layout(d.runs) : fittedSize(d.runs);
    // Only a single plain run that had to shrink is tried on two lines, and the break is kept only
    // if it allows larger text.
    if (!wrap && twoLines && bestFit && !rich && d.runs.size() == 1 && fitted < bestFitMaxSize) {
        std::vector<TextRun> broken = d.runs;
        broken[0].text = splitInTwoLines(broken[0].text);
        if (const float twoLineSize = fittedSize(broken); twoLineSize > fitted) {
            d.runs = std::move(broken);
            fitted = twoLineSize;
        }
    }
    sizeCommand(d, fitted, scale);
    // Pushed before the text so that it lies underneath; its alpha is multiplied by the text's, so
    // both fade together.
    if (shadowOffset.x != 0 || shadowOffset.y != 0) {
        DrawCommand shade = cmd;
        shade.text.color = {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * color.a};
        shade.text.quad.centre = shade.text.quad.centre + shadowOffset * scale;
        out.push_back(std::move(shade));
    }
    out.push_back(std::move(cmd));
}

// ---- VignetteImage ----

void VignetteImage::emit(std::vector<DrawCommand>& out) const {
    // Kept below 1, as full opacity would make each layer opaque and lose the gradient.
    const float alpha = std::clamp(color.a * strength, 0.0f, 0.999f);
    if (alpha <= 0.001f || bands <= 0) return;
    const Quad quad = canvasQuad();
    if (quad.size.x < 0.01f || quad.size.y < 0.01f) return;
    const float scale = size.x > 0 ? quad.size.x / size.x : 1;
    // A point n bands in from the edge lies under bands - n outlines: the glow thins towards the middle.
    const float layerAlpha = 1.0f - std::pow(1.0f - alpha, 1.0f / float(bands));
    // With alpha 0.75 and two bands each layer has alpha 0.5: the outer half of the depth gets
    // both, 0.75 together, and the inner half one.
    for (int i = 1; i <= bands; ++i) {
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Image;
        DrawImage& d = cmd.image;
        d.quad = quad;
        d.color = {color.r, color.g, color.b, layerAlpha};
        d.border = depth * float(i) / float(bands) * scale;
        d.cornerRadius = cornerRadius * scale;
        out.push_back(std::move(cmd));
    }
}

// ---- EffectBurst ----

void EffectBurst::awake() {
    std::vector<Graphic*> graphics;
    object().getComponentsInChildren<Graphic>(graphics, true);
    for (Graphic* g : graphics)
        alphas_.emplace_back(Ref<Graphic>(g), g->color.a);
}

void EffectBurst::onEnable() {
    SceneObject& self = object();
    // Tweens left from an interrupted play would compete with the new ones.
    killTweensOf(self);
    self.localScale = {fromScale, fromScale, 1};
    tweenScale(self, Vec3{toScale, toScale, 1}, duration);
    for (auto& [graphic, alpha] : alphas_) {
        if (!graphic) continue;
        killTweensOf(*graphic);
        // The previous fade ended at 0, so the recorded alpha must be restored before fading
        // again.
        graphic->color.a = alpha;
        tweenAlpha(*graphic, 0, duration);
    }
}

} // namespace mk
