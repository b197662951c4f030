#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/PanelMesh.h"
#include "backends/sdl/SdlWindow.h"
#include <SDL.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace mk::sdl {
namespace {

constexpr float kFeather = 1.0f;              // canvas pixels of edge smoothing on shapes
constexpr uint64_t kRecentFrames = 3;         // what releaseUnusedAssets keeps
constexpr uint64_t kSweepEvery = 600;         // frames; caches drop what they have not drawn for as long
constexpr float kVeilFadeWithPattern = 0.35f; // how much a patterned veil also fades as it dissolves

Uint8 byte(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A quad that came out of a broken transform (not a number, far off any screen) is not drawn.
bool isDrawable(const Quad& q) {
    constexpr float kFar = 1e6f;
    auto sane = [](float v) { return std::isfinite(v) && std::abs(v) < kFar; };
    return sane(q.centre.x) && sane(q.centre.y) && sane(q.size.x) && sane(q.size.y) && std::isfinite(q.angle);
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

// An opaque plain rectangle over the whole canvas: nothing drawn before it can be seen.
bool coversCanvas(const DrawCommand& command) {
    if (command.kind != DrawCommand::Kind::Image) return false;
    const DrawImage& image = command.image;
    if (!image.picture.empty() || image.cornerRadius > 0 || image.border > 0 || image.dissolve > 0 ||
        image.color.a < 1 || (image.fill != FillMethod::None && image.fillAmount < 1))
        return false;
    if (!isDrawable(image.quad) || !isUpright(image.quad.angle)) return false;
    constexpr float kSlack = 0.01f;
    const Vec2 c = image.quad.centre, half{std::abs(image.quad.size.x) / 2, std::abs(image.quad.size.y) / 2};
    return c.x - half.x <= kSlack && c.x + half.x >= kCanvasWidth - kSlack && c.y - half.y <= kSlack &&
           c.y + half.y >= kCanvasHeight - kSlack;
}

int toPixel(float v) {
    return int(std::lround(v));
}

uint32_t packed(Color c) {
    return uint32_t(byte(c.a)) << 24 | uint32_t(byte(c.r)) << 16 | uint32_t(byte(c.g)) << 8 | byte(c.b);
}

} // namespace

SdlRenderer::SdlRenderer(SdlWindow& window, const std::filesystem::path& assetDir)
    : window_(window), pictures_(window.renderer(), assetDir), texts_(window.renderer(), fonts_),
      measurer_(fonts_), dissolve_(window.renderer()), shapes_(window.renderer()),
      slowTint_(window.software()) {}

SdlRenderer::~SdlRenderer() {
    if (backdrop_) SDL_DestroyTexture(backdrop_);
}

void SdlRenderer::draw(const std::vector<DrawCommand>& commands, Color clear) {
    const Vec2 size = window_.drawableSize();
    if (size.x < 1 || size.y < 1) { // minimised: nothing to show until the window comes back
        stale_ = true;
        window_.skipPresent();
        return;
    }
    // The leading commands that stayed as they were: the backdrop, drawn once and kept. When they
    // are all there are, in both lists, the frame is the one shown.
    const bool sameView = !stale_ && size == shownSize_ && clear == shownClear_;
    size_t stable = 0;
    if (sameView)
        while (stable < commands.size() && stable < shown_.size() && commands[stable] == shown_[stable])
            ++stable;
    if (sameView && stable == commands.size() && stable == shown_.size()) {
        window_.skipPresent();
        return;
    }
    ++frame_;
    const float scale = std::min(size.x / kCanvasWidth, size.y / kCanvasHeight);
    view_ = {scale,
             {(size.x - kCanvasWidth * scale) / 2, (size.y - kCanvasHeight * scale) / 2},
             int(size.x),
             int(size.y)};
    box_[0] = toPixel(view_.offset.x);
    box_[1] = toPixel(view_.offset.y);
    box_[2] = toPixel(kCanvasWidth * scale);
    box_[3] = toPixel(kCanvasHeight * scale);
    letterboxed_ = box_[0] > 0 || box_[1] > 0 || box_[2] < view_.width || box_[3] < view_.height;
    // Where the window can show a part of a frame, the part that changed is all that is drawn.
    std::vector<Box>& next = nextBounds_;
    next.clear();
    std::vector<Box> parts;
    bool unseen = false; // the change leaves every pixel as it is
    if (window_.canPresentPart()) {
        if (sameView && shownBounds_.size() == shown_.size()) {
            parts = changedParts(commands, stable, next);
            unseen = parts.empty();
        } else {
            next.resize(commands.size());
            for (size_t i = 0; i < commands.size(); ++i)
                next[i] = bounds(commands[i]);
        }
    }
    double changed = 0;
    for (const Box& p : parts)
        changed += p.area();
    partial_ = !parts.empty() && changed <= kLargestPart * double(view_.width) * double(view_.height);
    shown_ = commands;
    shownBounds_.swap(next); // the old bounds' storage is reused for the next frame's
    shownClear_ = clear;
    shownSize_ = size;
    stale_ = false;
    if (unseen) {
        window_.skipPresent();
        return;
    }
    if (partial_) {
        shownParts_.clear();
        for (const Box& p : parts) {
            part_ = p;
            render(shown_, clear, 0, false);
            shownParts_.push_back({p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0});
        }
        partial_ = false;
        window_.presentParts(shownParts_);
    } else {
        render(shown_, clear, stable, true);
        window_.present();
    }
    ++shownFrames_;
    texts_.endFrame(frame_);
    if (frame_ % kSweepEvery == 0) {
        pictures_.releaseUnusedSince(frame_ - kSweepEvery);
        texts_.releaseUnusedSince(frame_ - kSweepEvery);
        measurer_.forget();
        shapes_.releaseUnusedSince(frame_ - kSweepEvery);
    }
}

void SdlRenderer::Box::add(const Box& b) {
    if (b.empty()) return;
    if (empty()) {
        *this = b;
        return;
    }
    x0 = std::min(x0, b.x0);
    y0 = std::min(y0, b.y0);
    x1 = std::max(x1, b.x1);
    y1 = std::max(y1, b.y1);
}

void SdlRenderer::addPart(std::vector<Box>& parts, Box b) const {
    // Within the canvas's box on the output (nothing is drawn outside it).
    b = {std::max(b.x0, box_[0]), std::max(b.y0, box_[1]), std::min(b.x1, box_[0] + box_[2]),
         std::min(b.y1, box_[1] + box_[3])};
    if (b.empty()) return;
    // Boxes that overlap so much that one box round both is no larger are drawn as one.
    for (size_t i = 0; i < parts.size();) {
        Box both = parts[i];
        both.add(b);
        if (parts[i].meets(b) && both.area() <= parts[i].area() + b.area()) {
            b = both;
            parts.erase(parts.begin() + long(i));
            i = 0;
        } else {
            ++i;
        }
    }
    parts.push_back(b);
    if (parts.size() <= kMostParts) return;
    // Too many: the two that grow least as one become one.
    size_t bestI = 0, bestJ = 1;
    double least = std::numeric_limits<double>::max();
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j) {
            Box both = parts[i];
            both.add(parts[j]);
            const double growth = both.area() - parts[i].area() - parts[j].area();
            if (growth < least) {
                least = growth;
                bestI = i;
                bestJ = j;
            }
        }
    Box both = parts[bestI];
    both.add(parts[bestJ]);
    parts.erase(parts.begin() + long(bestJ));
    parts.erase(parts.begin() + long(bestI));
    addPart(parts, both);
}

std::vector<SdlRenderer::Box> SdlRenderer::changedParts(const std::vector<DrawCommand>& commands,
                                                        size_t stable, std::vector<Box>& next) {
    // A pixel that no changed command reaches, in the frame shown or in this one, is covered by the
    // same commands in the same order: it stays as it is. Commands are matched from the front
    // (`stable`) and from the back; between, lists of one length are matched by position.
    const size_t n = commands.size(), m = shown_.size();
    size_t tail = 0;
    while (tail < n - stable && tail < m - stable && commands[n - 1 - tail] == shown_[m - 1 - tail])
        ++tail;
    next.resize(n);
    std::copy(shownBounds_.begin(), shownBounds_.begin() + long(stable), next.begin());
    std::copy(shownBounds_.end() - long(tail), shownBounds_.end(), next.end() - long(tail));
    std::vector<Box> parts;
    differ_.clear();
    for (size_t i = stable; i < n - tail; ++i) {
        if (n == m && commands[i] == shown_[i]) {
            next[i] = shownBounds_[i];
            continue;
        }
        differ_.push_back(i);
        next[i] = bounds(commands[i]);
        addPart(parts, next[i]);
    }
    // Where the shown commands went: by position the same that differed above, else all between.
    if (n == m) {
        for (size_t i : differ_)
            addPart(parts, shownBounds_[i]);
    } else {
        for (size_t i = stable; i < m - tail; ++i)
            addPart(parts, shownBounds_[i]);
    }
    return parts;
}

SdlRenderer::Box SdlRenderer::imageBounds(const DrawImage& image) const {
    if (image.color.a <= 0 || image.dissolve >= 1 || !isDrawable(image.quad)) return {};
    const Quad q = view_.quad(image.quad);
    const float hw = std::abs(q.size.x) / 2, hh = std::abs(q.size.y) / 2;
    const float turn = q.angle * 3.14159265f / 180.0f;
    const float c = std::abs(std::cos(turn)), s = std::abs(std::sin(turn));
    // Edges are smoothed a pixel or so outwards, and shapes are placed to whole pixels.
    const float margin = 3 + kFeather * view_.scale;
    const float ex = hw * c + hh * s + margin, ey = hw * s + hh * c + margin;
    return {int(std::floor(q.centre.x - ex)), int(std::floor(q.centre.y - ey)),
            int(std::ceil(q.centre.x + ex)), int(std::ceil(q.centre.y + ey))};
}

SdlRenderer::Box SdlRenderer::bounds(const DrawCommand& command) {
    if (command.kind == DrawCommand::Kind::Image) return imageBounds(command.image);
    PlacedText placed;
    if (!placeText(command.text, placed)) return {};
    // The picture's box turned about its pivot.
    const float cx = placed.x + placed.pivotX, cy = placed.y + placed.pivotY;
    const float turn = placed.angle * 3.14159265f / 180.0f;
    const float c = std::cos(turn), s = std::sin(turn);
    float x0 = cx, y0 = cy, x1 = cx, y1 = cy;
    for (const auto& [dx, dy] : {std::pair{placed.x - cx, placed.y - cy},
                                 {placed.x + placed.w - cx, placed.y - cy},
                                 {placed.x - cx, placed.y + placed.h - cy},
                                 {placed.x + placed.w - cx, placed.y + placed.h - cy}}) {
        const float x = cx + dx * c - dy * s, y = cy + dx * s + dy * c;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    constexpr float kMargin = 2;
    return {int(std::floor(x0 - kMargin)), int(std::floor(y0 - kMargin)), int(std::ceil(x1 + kMargin)),
            int(std::ceil(y1 + kMargin))};
}

void SdlRenderer::clearOutput(Color clear) {
    SDL_Renderer* r = window_.renderer();
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    if (partial_) {
        // Only the part drawn again is cleared (a clear would take the whole output).
        const SDL_Rect part{part_.x0, part_.y0, part_.x1 - part_.x0, part_.y1 - part_.y0};
        SDL_SetRenderDrawColor(r, byte(clear.r), byte(clear.g), byte(clear.b), 255);
        SDL_RenderFillRect(r, &part);
    } else if (letterboxed_) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        const SDL_Rect box{box_[0], box_[1], box_[2], box_[3]};
        SDL_SetRenderDrawColor(r, byte(clear.r), byte(clear.g), byte(clear.b), 255);
        SDL_RenderFillRect(r, &box);
    } else {
        SDL_SetRenderDrawColor(r, byte(clear.r), byte(clear.g), byte(clear.b), 255);
        SDL_RenderClear(r);
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    setClip(nullptr);
}

void SdlRenderer::drawRange(const std::vector<DrawCommand>& commands, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        const DrawCommand& command = commands[i];
        if (partial_ && !shownBounds_[i].meets(part_)) continue; // it leaves the part drawn as it is
        if (command.kind == DrawCommand::Kind::Image)
            drawImage(command.image);
        else
            drawText(command.text);
    }
}

size_t SdlRenderer::drawBackdrop(const std::vector<DrawCommand>& commands, size_t first, Color clear,
                                 size_t stable) {
    SDL_Renderer* r = window_.renderer();
    const size_t kept = backdropList_.size();
    const bool fits = backdrop_ && backdropFirst_ == first && backdropClear_ == clear &&
                      backdropSize_[0] == view_.width && backdropSize_[1] == view_.height;
    const bool valid = fits && backdropValid_ && first + kept <= commands.size() &&
                       std::equal(backdropList_.begin(), backdropList_.end(), commands.begin() + long(first));
    // What stayed as it was since the last frame, past what the clear colour stands in for.
    const size_t lead = stable > first ? stable - first : 0;
    if (!valid || kept + kGrowBackdrop <= lead) {
        if (lead < kLeastBackdrop) return first;
        if (!fits) {
            if (backdrop_) SDL_DestroyTexture(backdrop_);
            backdrop_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, view_.width,
                                          view_.height);
            backdropSize_[0] = view_.width;
            backdropSize_[1] = view_.height;
        }
        if (!backdrop_ || SDL_SetRenderTarget(r, backdrop_) != 0) {
            if (backdrop_) SDL_DestroyTexture(backdrop_);
            backdrop_ = nullptr;
            return first;
        }
        clearOutput(clear);
        drawRange(commands, first, first + lead);
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
        backdropList_.assign(commands.begin() + long(first), commands.begin() + long(first + lead));
        backdropFirst_ = first;
        backdropClear_ = clear;
        backdropValid_ = true;
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderCopy(r, backdrop_, nullptr, nullptr);
    setClip(nullptr);
    return first + backdropList_.size();
}

void SdlRenderer::render(const std::vector<DrawCommand>& commands, Color clear, size_t stable,
                         bool useBackdrop) {
    // The last opaque rectangle over the whole canvas stands in for the clear colour.
    size_t first = 0;
    for (size_t i = commands.size(); i-- > 0;)
        if (coversCanvas(commands[i])) {
            first = i + 1;
            clear = commands[i].image.color;
            break;
        }
    const size_t from = useBackdrop ? drawBackdrop(commands, first, clear, stable) : first;
    if (from == first) clearOutput(clear);
    drawRange(commands, from, commands.size());
    SDL_RenderSetClipRect(window_.renderer(), nullptr);
}

bool SdlRenderer::setClip(const int* box) {
    SDL_Rect clip{box_[0], box_[1], box_[2], box_[3]};
    if (!letterboxed_) clip = {0, 0, view_.width, view_.height};
    if (partial_) {
        const SDL_Rect part{part_.x0, part_.y0, part_.x1 - part_.x0, part_.y1 - part_.y0};
        SDL_IntersectRect(&part, &clip, &clip); // the part lies within the letterbox
    }
    if (box) {
        const SDL_Rect want{box[0], box[1], box[2], box[3]};
        // An empty clip would switch clipping off in SDL: nothing of the shape shows.
        if (!SDL_IntersectRect(&want, &clip, &clip)) return false;
    } else if (!letterboxed_ && !partial_) {
        SDL_RenderSetClipRect(window_.renderer(), nullptr);
        return true;
    }
    SDL_RenderSetClipRect(window_.renderer(), &clip);
    return true;
}

void SdlRenderer::drawImage(const DrawImage& image) {
    if (image.color.a <= 0 || image.dissolve >= 1 || !isDrawable(image.quad)) return;
    if (!image.picture.empty()) {
        drawPicture(image);
        return;
    }
    if (image.fill != FillMethod::None && image.fillAmount <= 0) return;
    const bool upright = isUpright(image.quad.angle);
    const bool cut = image.fill != FillMethod::None && image.fillAmount < 1;
    const bool rounded = image.cornerRadius > 0 || image.border > 0;
    if (image.dissolve > 0) {
        if (upright && !rounded && !cut)
            drawVeil(image);
        else
            drawTriangles(image, dissolve_.mask(image.dissolve));
        return;
    }
    if (rounded) {
        if (upright ? drawPanel(image) : (!cut && drawTurnedPanel(image))) return;
        drawTriangles(image, nullptr);
        return;
    }
    if (!upright) {
        if (!cut && drawTurnedPanel(image)) return;
        drawTriangles(image, nullptr);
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
    const Vec2 at = view_.at({rect.x, rect.y});
    rect = {at.x, at.y, rect.w * view_.scale, rect.h * view_.scale};
    const Color c = image.color;
    SDL_SetRenderDrawColor(window_.renderer(), byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    SDL_RenderFillRectF(window_.renderer(), &rect);
}

namespace {

// A shape's corner radius and border in output pixels, and whether it is a ring. `least` is the
// shorter side on the canvas and `outLeast` in output pixels.
struct PanelMetrics {
    int radius = 0, border = 0, corner = 0;
    bool ring = false;
};

PanelMetrics panelMetrics(const DrawImage& image, float scale, float outLeast) {
    const float least = std::min(std::abs(image.quad.size.x), std::abs(image.quad.size.y));
    PanelMetrics m;
    m.ring = image.border > 0 && image.border < least / 2;
    const int half = int(outLeast / 2);
    if (m.ring) {
        m.border = std::max(1, toPixel(image.border * scale));
        if (2 * m.border >= int(outLeast)) m.ring = false;
    }
    if (!m.ring) m.border = 0;
    m.radius = std::clamp(toPixel(std::min(image.cornerRadius, least / 2) * scale), 0, half);
    m.corner = std::min(ShapeTextures::cornerOf(m.radius, m.border), half);
    return m;
}

} // namespace

bool SdlRenderer::drawPanel(const DrawImage& image) {
    SDL_Renderer* r = window_.renderer();
    const Quad q = view_.quad(image.quad);
    const float w = std::abs(q.size.x), h = std::abs(q.size.y);
    const int x0 = toPixel(q.centre.x - w / 2), x1 = toPixel(q.centre.x + w / 2);
    const int y0 = toPixel(q.centre.y - h / 2), y1 = toPixel(q.centre.y + h / 2);
    const int W = x1 - x0, H = y1 - y0;
    if (W <= 0 || H <= 0) return true;
    const PanelMetrics m = panelMetrics(image, view_.scale, float(std::min(W, H)));
    const int C = m.corner, B = m.border;
    SDL_Texture* texture = C > 0 ? shapes_.get(m.radius, B, frame_) : nullptr;
    if (C > 0 && !texture) return false;
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    const bool cut = image.fill != FillMethod::None && amount < 1;
    if (cut) {
        int box[4] = {x0, y0, W, H};
        if (image.fill == FillMethod::Horizontal) {
            box[2] = toPixel(float(W) * amount);
            if (image.quad.size.x < 0) box[0] = x1 - box[2]; // a mirrored bar fills from its own left
        } else {
            box[3] = toPixel(float(H) * amount);
            if (image.quad.size.y >= 0) box[1] = y1 - box[3]; // bars fill upwards
        }
        if (box[2] <= 0 || box[3] <= 0 || !setClip(box)) {
            setClip(nullptr);
            return true;
        }
    }
    const Color c = image.color;
    SDL_SetRenderDrawColor(r, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    if (C == 0) {
        const SDL_Rect all{x0, y0, W, H};
        SDL_RenderFillRect(r, &all);
    } else {
        tint(texture, c, 1);
        const int side = C + 1;
        const SDL_Rect corners[4][2] = {{{0, 0, side, side}, {x0 - 1, y0 - 1, side, side}},
                                        {{side, 0, side, side}, {x1 - C, y0 - 1, side, side}},
                                        {{0, side, side, side}, {x0 - 1, y1 - C, side, side}},
                                        {{side, side, side, side}, {x1 - C, y1 - C, side, side}}};
        for (const auto& [src, dst] : corners)
            SDL_RenderCopy(r, texture, &src, &dst);
        std::array<SDL_Rect, 4> parts{};
        int n = 0;
        auto add = [&](int x, int y, int pw, int ph) {
            if (pw > 0 && ph > 0) parts[size_t(n++)] = {x, y, pw, ph};
        };
        if (m.ring) {
            add(x0 + C, y0, W - 2 * C, B);
            add(x0 + C, y1 - B, W - 2 * C, B);
            add(x0, y0 + C, B, H - 2 * C);
            add(x1 - B, y0 + C, B, H - 2 * C);
        } else {
            add(x0 + C, y0, W - 2 * C, C);
            add(x0, y0 + C, W, H - 2 * C);
            add(x0 + C, y1 - C, W - 2 * C, C);
        }
        if (n > 0) SDL_RenderFillRects(r, parts.data(), n);
    }
    if (cut) setClip(nullptr);
    return true;
}

bool SdlRenderer::drawTurnedPanel(const DrawImage& image) {
    const Quad q = view_.quad(image.quad);
    const float w = std::abs(q.size.x), h = std::abs(q.size.y);
    if (w < 0.5f || h < 0.5f) return true;
    const PanelMetrics m = panelMetrics(image, view_.scale, std::min(w, h));
    const Color c = image.color;
    if (!slowTint_) {
        // One nine-slice picture serves every size and angle: nothing is kept per turned shape.
        SDL_Texture* texture = shapes_.get(m.radius, m.border, frame_);
        PanelMesh mesh;
        if (!texture || !turnedPanelMesh(q.centre, w, h, q.angle, m.radius, m.border,
                                         {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}, mesh))
            return false;
        SDL_RenderGeometry(window_.renderer(), texture, mesh.vertices, 16, mesh.indices, mesh.rimIndexCount);
        if (mesh.indexCount > mesh.rimIndexCount)
            SDL_RenderGeometry(window_.renderer(), nullptr, mesh.vertices, 16,
                               mesh.indices + mesh.rimIndexCount, mesh.indexCount - mesh.rimIndexCount);
        return true;
    }
    int size[2] = {0, 0};
    // The software renderer maps textures slowly and copies an untinted picture many times faster:
    // the shape is made turned, in its colour, and copied as it is.
    SDL_Texture* texture = shapes_.turned(w, h, m.radius, m.border, q.angle, packed(c), frame_, size);
    if (!texture) return false;
    const SDL_Rect dst{toPixel(q.centre.x - float(size[0]) / 2), toPixel(q.centre.y - float(size[1]) / 2),
                       size[0], size[1]};
    tint(texture, Color{1, 1, 1, 1}, 1);
    SDL_RenderCopy(window_.renderer(), texture, nullptr, &dst);
    return true;
}

void SdlRenderer::drawVeil(const DrawImage& image) {
    const Quad q = view_.quad(image.quad);
    const float w = std::abs(q.size.x), h = std::abs(q.size.y);
    if (w <= 0 || h <= 0) return;
    const float alpha = 1 - kVeilFadeWithPattern * image.dissolve;
    int flip = SDL_FLIP_NONE;
    if (q.size.x < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (q.size.y < 0) flip |= SDL_FLIP_VERTICAL;
    if (slowTint_) {
        // A texel per pixel: a plain copy.
        const SDL_Rect dst{toPixel(q.centre.x - w / 2), toPixel(q.centre.y - h / 2), toPixel(w), toPixel(h)};
        Color c = image.color;
        c.a *= alpha;
        if (SDL_Texture* pattern = dst.w > 0 && dst.h > 0
                                       ? dissolve_.maskFor(image.dissolve, dst.w, dst.h, packed(c))
                                       : nullptr) {
            tint(pattern, Color{1, 1, 1, 1}, 1);
            SDL_RenderCopyEx(window_.renderer(), pattern, nullptr, &dst, 0, nullptr, SDL_RendererFlip(flip));
            return;
        }
    } else if (SDL_Texture* pattern = dissolve_.mask(image.dissolve)) {
        // The pattern keeps its proportions: the longer side spans it, the shorter a part of it.
        const float span = std::max(w, h);
        const SDL_Rect src{0, 0, std::max(1, toPixel(DissolvePattern::kSize * w / span)),
                           std::max(1, toPixel(DissolvePattern::kSize * h / span))};
        const SDL_FRect dst{q.centre.x - w / 2, q.centre.y - h / 2, w, h};
        tint(pattern, image.color, alpha);
        SDL_RenderCopyExF(window_.renderer(), pattern, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        return;
    }
    // No pattern: the veil only fades.
    const SDL_FRect dst{q.centre.x - w / 2, q.centre.y - h / 2, w, h};
    const Color c = image.color;
    SDL_SetRenderDrawColor(window_.renderer(), byte(c.r), byte(c.g), byte(c.b),
                           byte(c.a * (1 - image.dissolve)));
    SDL_RenderFillRectF(window_.renderer(), &dst);
}

void SdlRenderer::drawTriangles(const DrawImage& image, SDL_Texture* pattern) {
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
        const Vec2 at = view_.at(v.pos);
        vertices[i] = {{at.x, at.y}, {r, g, b, byte(alpha * v.alpha)}, {v.uv.x, v.uv.y}};
    }
    SDL_RenderGeometry(window_.renderer(), pattern, vertices.data(), int(vertices.size()), nullptr, 0);
}

void SdlRenderer::drawPicture(const DrawImage& image) {
    const Quad q = view_.quad(image.quad);
    const Vec2 size{std::abs(q.size.x), std::abs(q.size.y)};
    if (size.x <= 0 || size.y <= 0) return;
    SDL_Texture* texture = pictures_.get(image.picture, std::max(size.x, size.y), frame_);
    if (!texture) {
        // A picture that cannot be found shows as a plain frame in its colour.
        DrawImage frame = image;
        frame.picture.clear();
        frame.cornerRadius = 0;
        const float least = std::min(std::abs(image.quad.size.x), std::abs(image.quad.size.y));
        frame.border = std::max(2.0f, least * 0.04f);
        drawImage(frame);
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
    const Placement at = place(q, x0, y0, w, h);
    tint(texture, image.color, 1 - std::clamp(image.dissolve, 0.0f, 1.0f));
    SDL_RenderCopyExF(window_.renderer(), texture, &src, &at.dst, q.angle, &at.pivot, at.flip);
}

bool SdlRenderer::placeText(const DrawText& text, PlacedText& placed) {
    if (text.color.a <= 0 || !(text.size > 0) || !std::isfinite(text.size) || text.runs.empty() ||
        !isDrawable(text.quad))
        return false;
    // Glyphs are laid out at the output's own pixel size, so they stay sharp in any window.
    const float outSize = text.size * view_.scale;
    if (!(outSize > 0)) return false;
    const int px = textPx(outSize);
    const TextCache::Rendered rendered = texts_.get(text.font, px, text.runs, text.align, frame_);
    if (!rendered.texture) return false;
    // A size between whole pixels (or past the largest) draws the nearest pixel size scaled.
    const float scale = outSize / float(px);
    const float w = rendered.size.x * scale * std::clamp(text.scaleX, 0.0f, 4.0f),
                h = rendered.size.y * scale;
    if (w < 0.5f) return false; // edge-on
    const Quad q = view_.quad(text.quad);
    const Vec2 box{std::abs(q.size.x), std::abs(q.size.y)};
    const float x0 = text.align == TextAlign::Left     ? -box.x / 2
                     : text.align == TextAlign::Center ? -w / 2
                                                       : box.x / 2 - w;
    const float y0 = text.valign == TextVAlign::Top      ? -box.y / 2
                     : text.valign == TextVAlign::Middle ? -h / 2
                                                         : box.y / 2 - h;
    Placement at = place(q, x0, y0, w, h);
    if (isUpright(q.angle) && std::abs(text.scaleX - 1) < 1e-4f) {
        // Whole output pixels keep upright glyphs sharp.
        at.dst.x = std::round(at.dst.x);
        at.dst.y = std::round(at.dst.y);
        at.dst.w = std::round(at.dst.w);
        at.dst.h = std::round(at.dst.h);
    }
    placed = {rendered.texture, at.dst.x,   at.dst.y, at.dst.w, at.dst.h,
              at.pivot.x,       at.pivot.y, at.flip,  q.angle};
    return true;
}

void SdlRenderer::drawText(const DrawText& text) {
    PlacedText placed;
    if (!placeText(text, placed)) return;
    const SDL_FRect dst{placed.x, placed.y, placed.w, placed.h};
    const SDL_FPoint pivot{placed.pivotX, placed.pivotY};
    tint(placed.texture, text.color, 1);
    SDL_RenderCopyExF(window_.renderer(), placed.texture, nullptr, &dst, placed.angle, &pivot,
                      SDL_RendererFlip(placed.flip));
}

Vec2 SdlRenderer::measureText(const std::string& font, float size, const std::vector<TextRun>& runs) {
    return measurer_.measure(font, size, runs);
}

bool SdlRenderer::saveScreenshot(const std::filesystem::path& path) {
    if (!window_.beginScreenshot()) return false;
    const View view = view_;
    const bool letterboxed = letterboxed_;
    view_ = {1, {0, 0}, int(kCanvasWidth), int(kCanvasHeight)};
    letterboxed_ = false;
    ++frame_;
    render(shown_, shownClear_, 0, false);
    const bool ok = window_.endScreenshot(path);
    view_ = view;
    letterboxed_ = letterboxed;
    stale_ = true; // the renderer drew elsewhere: the window is drawn afresh next frame
    return ok;
}

void SdlRenderer::releaseUnusedAssets() {
    const uint64_t since = frame_ >= kRecentFrames ? frame_ - kRecentFrames + 1 : 0;
    pictures_.releaseUnusedSince(since);
    texts_.releaseUnusedSince(since);
    measurer_.forget();
    shapes_.releaseUnusedSince(since);
}

void SdlRenderer::texturesLost() {
    pictures_.drop();
    texts_.drop();
    measurer_.forget();
    dissolve_.drop();
    shapes_.drop();
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    backdrop_ = nullptr;
    backdropValid_ = false;
    stale_ = true;
}

} // namespace mk::sdl
