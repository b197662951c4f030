/*
 * Renders whole texts into single white textures and keeps them in `entries_`, a list ordered by
 * last use, with `index_` mapping each key to its place in the list. `get` moves a hit to the
 * front; on a miss `render` lays the text out, stamps the glyph images onto one surface and
 * uploads it. Callers pass the current frame to `get` and then to `endFrame`, which evicts from
 * the back. Returned textures belong to the cache and last only until their entry goes.
 */
#include "backends/sdl/TextCache.h"
#include "backends/sdl/TextLayout.h"
#include "engine/platform/Log.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>

namespace mk::sdl {
namespace {

// Going past either limit alone is enough for `endFrame` to evict.
constexpr size_t kMaxTexts = 400;
constexpr int64_t kMaxPixels = 24 << 20; // about 96 MB of text textures

// Lays a white glyph image over the block keeping the stronger coverage, so pieces that touch
// never darken each other's edges.
void stamp(SDL_Surface* block, SDL_Surface* piece, int left, int top) {
    // Both surfaces must be ARGB8888, as pixels are read as whole 32-bit values. Only the piece
    // may need a lock; `render` makes the block as a plain software surface.
    if (SDL_MUSTLOCK(piece)) SDL_LockSurface(piece);
    for (int y = 0; y < piece->h; ++y) {
        const int by = top + y;
        // Glyph images may stick out of the block; rows and columns outside it are skipped rather
        // than written past its memory.
        if (by < 0 || by >= block->h) continue;
        const auto* src =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(piece->pixels) + y * piece->pitch);
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(block->pixels) + by * block->pitch);
        for (int x = 0; x < piece->w; ++x) {
            const int bx = left + x;
            if (bx < 0 || bx >= block->w) continue;
            const Uint32 a = src[x] >> 24;
            // Coverage 0x40 over 0x90 leaves 0x90; 0xc0 over it gives 0xc0.
            if (a > (dst[bx] >> 24)) dst[bx] = (a << 24) | 0xffffffu;
        }
    }
    if (SDL_MUSTLOCK(piece)) SDL_UnlockSurface(piece);
}

} // namespace

TextCache::~TextCache() {
    for (Entry& e : entries_)
        if (e.rendered.texture) SDL_DestroyTexture(e.rendered.texture);
}

TextCache::Rendered TextCache::get(const std::string& font, int px, const std::vector<TextRun>& runs,
                                   TextAlign align, uint64_t frame) {
    // Alignment is part of the key because it shifts the lines inside the texture.
    const std::string key = textKey(font, px, runs) + "\x1d" + char('0' + int(align));
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the node without invalidating iterators, so `index_` needs no update.
        entries_.splice(entries_.begin(), entries_, it->second);
        it->second->lastUsed = frame;
        return it->second->rendered;
    }
    // A result without a texture is cached too, so an empty or failed text is not rendered again
    // each frame.
    Entry entry{key, render(font, px, runs, align), frame, 0};
    entry.pixels = int64_t(entry.rendered.size.x) * int64_t(entry.rendered.size.y);
    pixels_ += entry.pixels;
    entries_.push_front(std::move(entry));
    index_[key] = entries_.begin();
    return entries_.front().rendered;
}

TextCache::Rendered TextCache::render(const std::string& font, int px, const std::vector<TextRun>& runs,
                                      TextAlign align) {
    const TextBlock block = layoutText(fonts_, font, px, runs);
    Rendered result{nullptr, {float(block.width), float(block.height)}};
    // The size is returned even without a texture.
    if (!block.drawable || block.width <= 0 || block.height <= 0) return result;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        logError(std::string("cannot draw a text: ") + SDL_GetError());
        return result;
    }
    // Transparent white, not black, so that linear filtering does not darken the glyph edges.
    SDL_FillRect(surface, nullptr, 0x00ffffffu);
    const SDL_Color white{255, 255, 255, 255};
    const float shift = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? 0.5f : 1.0f;
    for (const TextLine& line : block.lines) {
        // In a block 100 wide, a centred line of 61 starts at 39 * 0.5 = 19.5, cut to 19.
        const int left = int(float(block.width - line.width) * shift);
        for (const TextPiece& piece : line.pieces) {
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), white);
            // A piece that cannot be rendered is left out and the rest of the text is still drawn.
            if (!glyphs) continue;
            SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? glyphs
                                    : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) stamp(surface, argb, left + piece.x, piece.y);
            // Without a conversion `argb` is `glyphs` itself, and freeing both would free it
            // twice.
            if (argb && argb != glyphs) SDL_FreeSurface(argb);
            SDL_FreeSurface(glyphs);
        }
    }
    result.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // The texture has its own copy of the pixels, so the surface goes whether or not the upload
    // worked.
    SDL_FreeSurface(surface);
    if (!result.texture) {
        logError(std::string("cannot upload a text: ") + SDL_GetError());
        return result;
    }
    SDL_SetTextureBlendMode(result.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(result.texture, SDL_ScaleModeLinear);
    return result;
}

void TextCache::evict(std::list<Entry>::iterator it) {
    if (it->rendered.texture) SDL_DestroyTexture(it->rendered.texture);
    pixels_ -= it->pixels;
    // Comes before the list erase, which destroys the key it reads.
    index_.erase(it->key);
    entries_.erase(it);
}

// The back is the least recently used entry, so once it bears this frame's stamp the rest do too
// and the loop can stop, even above the limits.
void TextCache::endFrame(uint64_t frame) {
    while (!entries_.empty() && (entries_.size() > kMaxTexts || pixels_ > kMaxPixels) &&
           entries_.back().lastUsed < frame)
        evict(std::prev(entries_.end()));
}

void TextCache::releaseUnusedSince(uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Taken first because `evict` invalidates `it`; the other list iterators stay good.
        auto next = std::next(it);
        if (it->lastUsed < frame) evict(it);
        it = next;
    }
}

void TextCache::drop() {
    // Every real frame number is below this one, so no entry is kept and the pixel count returns
    // to 0.
    releaseUnusedSince(UINT64_MAX);
}

} // namespace mk::sdl
