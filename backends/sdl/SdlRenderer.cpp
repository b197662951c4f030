#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace mk::sdl {
namespace {

constexpr float kFeather = 1.0f;              // canvas pixels of edge smoothing on shapes
constexpr uint64_t kRecentFrames = 3;         // what releaseUnusedAssets keeps
constexpr uint64_t kSweepEvery = 600;         // frames; caches drop what they have not drawn for as long
constexpr float kVeilFadeWithPattern = 0.35f; // how much a patterned veil also fades as it dissolves
constexpr int kLargestTextPx = 400;           // larger texts are drawn from this size, scaled up

Uint8 byte(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A quad that came out of a broken transform (not a number, far off any screen) is not drawn.
bool isDrawable(const Quad& q) {
    constexpr float kFar = 1e6f;
    auto sane = [](float v) { return std::isfinite(v) && std::abs(v) < kFar; };
    return sane(q.centre.x) && sane(q.centre.y) && sane(q.size.x) && sane(q.size.y) && std::isfinite(q.angle);
}

int textPx(float size) {
    return int(std::lround(std::clamp(size, 1.0f, float(kLargestTextPx))));
}

bool isUpright(float angle) {
    return std::abs(std::remainder(angle, 360.0f)) < 0.01f;
}

// Where SDL puts a box given in a quad's own (unrotated) coordinates, relative to its centre, with
// the quad's centre as the pivot of rotation. A negative quad size mirrors the box.
struct Placement {
    SDL_FRect dst;
    SDL_FPoint pivot;
    SDL_RendererFlip flip;
};

Placement place(const Quad& quad, float x0, float y0, float w, float h) {
    int flip = SDL_FLIP_NONE;
    if (quad.size.x < 0) {
        x0 = -(x0 + w);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (quad.size.y < 0) {
        y0 = -(y0 + h);
        flip |= SDL_FLIP_VERTICAL;
    }
    return {{quad.centre.x + x0, quad.centre.y + y0, w, h}, {-x0, -y0}, SDL_RendererFlip(flip)};
}

void tint(SDL_Texture* texture, Color color, float alpha) {
    SDL_SetTextureColorMod(texture, byte(color.r), byte(color.g), byte(color.b));
    SDL_SetTextureAlphaMod(texture, byte(color.a * alpha));
}

} // namespace

SdlRenderer::SdlRenderer(SdlWindow& window, const std::filesystem::path& assetDir)
    : window_(window), pictures_(window.renderer(), assetDir), texts_(window.renderer(), fonts_),
      dissolve_(window.renderer()) {}

void SdlRenderer::draw(const std::vector<DrawCommand>& commands, Color clear) {
    ++frame_;
    window_.beginCanvas(clear);
    for (const DrawCommand& command : commands) {
        if (command.kind == DrawCommand::Kind::Image)
            drawImage(command.image);
        else
            drawText(command.text);
    }
    window_.present();
    texts_.endFrame(frame_);
    if (frame_ % kSweepEvery == 0) {
        pictures_.releaseUnusedSince(frame_ - kSweepEvery);
        texts_.releaseUnusedSince(frame_ - kSweepEvery);
    }
}

void SdlRenderer::drawImage(const DrawImage& image) {
    if (image.color.a <= 0 || image.dissolve >= 1 || !isDrawable(image.quad)) return;
    if (!image.picture.empty()) {
        drawPicture(image);
        return;
    }
    SDL_Texture* pattern = image.dissolve > 0 ? dissolve_.mask(image.dissolve) : nullptr;
    const bool plain =
        image.cornerRadius <= 0 && image.border <= 0 && image.dissolve <= 0 && isUpright(image.quad.angle);
    if (!plain) {
        drawShape(image, pattern);
        return;
    }
    // An upright plain rectangle: the cheap way, with the fill cut applied to the rectangle.
    const Vec2 size{std::abs(image.quad.size.x), std::abs(image.quad.size.y)};
    SDL_FRect rect{image.quad.centre.x - size.x / 2, image.quad.centre.y - size.y / 2, size.x, size.y};
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fill == FillMethod::Horizontal) {
        const float w = rect.w * amount;
        if (image.quad.size.x < 0) rect.x += rect.w - w; // a mirrored bar fills from its own left
        rect.w = w;
    } else if (image.fill == FillMethod::Vertical) {
        const float h = rect.h * amount;
        if (image.quad.size.y >= 0) rect.y += rect.h - h;
        rect.h = h;
    }
    if (rect.w <= 0 || rect.h <= 0) return;
    const Color c = image.color;
    SDL_SetRenderDrawColor(window_.renderer(), byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    SDL_RenderFillRectF(window_.renderer(), &rect);
}

void SdlRenderer::drawShape(const DrawImage& image, SDL_Texture* pattern) {
    shape_.clear();
    buildShape(image, kFeather, shape_);
    if (shape_.empty()) return;
    float alpha = image.color.a;
    if (image.dissolve > 0) alpha *= pattern ? 1 - kVeilFadeWithPattern * image.dissolve : 1 - image.dissolve;
    static std::vector<SDL_Vertex> vertices;
    vertices.resize(shape_.size());
    const Uint8 r = byte(image.color.r), g = byte(image.color.g), b = byte(image.color.b);
    for (size_t i = 0; i < shape_.size(); ++i) {
        const ShapeVertex& v = shape_[i];
        vertices[i] = {{v.pos.x, v.pos.y}, {r, g, b, byte(alpha * v.alpha)}, {v.uv.x, v.uv.y}};
    }
    SDL_RenderGeometry(window_.renderer(), pattern, vertices.data(), int(vertices.size()), nullptr, 0);
}

void SdlRenderer::drawPicture(const DrawImage& image) {
    const Vec2 size{std::abs(image.quad.size.x), std::abs(image.quad.size.y)};
    if (size.x <= 0 || size.y <= 0) return;
    SDL_Texture* texture = pictures_.get(image.picture, std::max(size.x, size.y), frame_);
    if (!texture) {
        // A picture that cannot be found shows as a plain frame in its colour.
        DrawImage frame = image;
        frame.picture.clear();
        frame.cornerRadius = 0;
        frame.border = std::max(2.0f, std::min(size.x, size.y) * 0.04f);
        drawShape(frame, nullptr);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Rect src{0, 0, tw, th};
    float x0 = -size.x / 2, y0 = -size.y / 2, w = size.x, h = size.y;
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fill == FillMethod::Horizontal) {
        src.w = int(std::lround(float(tw) * amount));
        w *= amount;
    } else if (image.fill == FillMethod::Vertical) {
        src.h = int(std::lround(float(th) * amount));
        src.y = th - src.h;
        y0 = size.y / 2 - h * amount;
        h *= amount;
    }
    if (src.w <= 0 || src.h <= 0) return;
    const Placement at = place(image.quad, x0, y0, w, h);
    tint(texture, image.color, 1 - std::clamp(image.dissolve, 0.0f, 1.0f));
    SDL_RenderCopyExF(window_.renderer(), texture, &src, &at.dst, image.quad.angle, &at.pivot, at.flip);
}

void SdlRenderer::drawText(const DrawText& text) {
    if (text.color.a <= 0 || !(text.size > 0) || !std::isfinite(text.size) || text.runs.empty() ||
        !isDrawable(text.quad))
        return;
    const int px = textPx(text.size);
    const TextCache::Rendered rendered = texts_.get(text.font, px, text.runs, text.align, frame_);
    if (!rendered.texture) return;
    // A size between whole pixels (or past the largest) draws the nearest pixel size scaled.
    const float scale = text.size / float(px);
    const float w = rendered.size.x * scale * std::clamp(text.scaleX, 0.0f, 4.0f), h = rendered.size.y * scale;
    if (w < 0.5f) return; // edge-on
    const Vec2 box{std::abs(text.quad.size.x), std::abs(text.quad.size.y)};
    const float x0 = text.align == TextAlign::Left     ? -box.x / 2
                     : text.align == TextAlign::Center ? -w / 2
                                                       : box.x / 2 - w;
    const float y0 = text.valign == TextVAlign::Top      ? -box.y / 2
                     : text.valign == TextVAlign::Middle ? -h / 2
                                                         : box.y / 2 - h;
    Placement at = place(text.quad, x0, y0, w, h);
    if (isUpright(text.quad.angle) && std::abs(scale - 1) < 1e-4f && std::abs(text.scaleX - 1) < 1e-4f) {
        // Whole canvas pixels keep upright glyphs sharp.
        at.dst.x = std::round(at.dst.x);
        at.dst.y = std::round(at.dst.y);
    }
    tint(rendered.texture, text.color, 1);
    SDL_RenderCopyExF(window_.renderer(), rendered.texture, nullptr, &at.dst, text.quad.angle, &at.pivot,
                      at.flip);
}

Vec2 SdlRenderer::measureText(const std::string& font, float size, const std::vector<TextRun>& runs) {
    if (!(size > 0) || !std::isfinite(size)) return {};
    const int px = textPx(size);
    return texts_.measure(font, px, runs, frame_) * (size / float(px));
}

bool SdlRenderer::saveScreenshot(const std::filesystem::path& path) {
    return window_.saveCanvas(path);
}

void SdlRenderer::releaseUnusedAssets() {
    const uint64_t since = frame_ >= kRecentFrames ? frame_ - kRecentFrames + 1 : 0;
    pictures_.releaseUnusedSince(since);
    texts_.releaseUnusedSince(since);
}

void SdlRenderer::texturesLost() {
    pictures_.drop();
    texts_.drop();
    dissolve_.drop();
    window_.recreateCanvas();
}

} // namespace mk::sdl
