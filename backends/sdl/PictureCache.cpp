/*
 * Loads pictures as textures on demand and keeps one per picture and size step. A lookup rounds
 * the wanted size up to a step, then returns the kept texture or loads it, and stamps it with the
 * current frame number. Those stamps let the owner free what has not been drawn lately. A picture
 * that fails once is remembered by name and not tried again at any size.
 */
#include "backends/sdl/PictureCache.h"
#include "engine/platform/Log.h"
#include "engine/ui/PictureCatalog.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace mk::sdl {
namespace {

constexpr int kSmallest = 16;
constexpr int kLargest = 2048;

std::string readFile(const std::filesystem::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = bool(in);
    std::ostringstream text;
    if (ok) text << in.rdbuf();
    return text.str();
}

// Icons draw in "currentColor", which the SVG rasteriser does not know: make it white so the
// picture's colour tints it exactly.
void whitenCurrentColor(std::string& svg) {
    // The replacement does not contain the word, so searching again from the same position always
    // moves on and the loop ends.
    static const std::string word = "currentColor";
    for (size_t at = svg.find(word); at != std::string::npos; at = svg.find(word, at))
        svg.replace(at, word.size(), "#ffffff");
}

} // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, std::filesystem::path assetDir)
    : renderer_(renderer), assetDir_(std::move(assetDir)) {}

PictureCache::~PictureCache() {
    for (auto& [key, entry] : textures_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

// Starts at 16 and multiplies until the step covers the request: 40 pixels goes 16, 22.6, 32,
// 45.25 and gives 45. Zero or negative sizes give 16. The final min holds the result to 2048 when
// the last multiplication overshoots.
int PictureCache::sizeStep(float pixels) {
    float step = kSmallest;
    while (step < pixels && step < kLargest)
        step *= 1.41421356f;
    return std::min(int(std::lround(step)), kLargest);
}

SDL_Texture* PictureCache::get(const std::string& picture, float pixels, uint64_t frame) {
    if (missing_.count(picture)) return nullptr;
    const int size = sizeStep(pixels);
    // "Weapon/dagger" wanted at 40 pixels is kept under "Weapon/dagger@45", and any request
    // rounding to the same step shares it.
    const std::string key = picture + '@' + std::to_string(size);
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        SDL_Texture* texture = load(picture, size);
        if (!texture) {
            missing_.insert(picture);
            return nullptr;
        }
        it = textures_.emplace(key, Entry{texture, frame}).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture;
}

SDL_Texture* PictureCache::load(const std::string& picture, int size) {
    // Only a picture the content lists is looked for on disk: a name from a save or a typo never
    // reaches the file system.
    if (!PictureCatalog::shared().contains(picture)) {
        logWarning("picture \"" + picture +
                   "\" is not in the content's picture list; it is drawn as a plain frame");
        return nullptr;
    }
    // A path naming its own file type is loaded as it is; else the extracted SVG.
    std::filesystem::path file = assetDir_ / picture;
    // "Weapon/dagger" has no extension and becomes an SVG file, whereas a name ending in ".png"
    // goes to IMG_Load and comes at its own resolution, whatever the size asked.
    const bool svg = !file.has_extension() || file.extension() == ".svg";
    if (!file.has_extension()) file += ".svg";
    SDL_Surface* surface = nullptr;
    if (svg) {
        bool ok = false;
        std::string text = readFile(file, ok);
        if (!ok) {
            logWarning("missing picture: " + picture);
            return nullptr;
        }
        whitenCurrentColor(text);
        // The stream reads straight from text without copying it, so text must outlive it.
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
        // A height of 0 lets the width alone set the scale, keeping the picture's proportions.
        surface = rw ? IMG_LoadSizedSVG_RW(rw, size, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
    } else {
        surface = IMG_Load(file.string().c_str());
    }
    if (!surface) {
        logWarning("missing picture: " + picture + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        logWarning("missing picture: " + picture + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The picture is rarely drawn at exactly its step size, so the scaling left over is smoothed.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void PictureCache::releaseUnusedSince(uint64_t frame) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture stamped with this very frame stays; only older ones go.
        if (it->second.lastUsed < frame) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Every stamp below the largest value counts as old. The names in missing_ are kept, so failed
// pictures are still not retried.
void PictureCache::drop() {
    releaseUnusedSince(UINT64_MAX);
}

} // namespace mk::sdl
