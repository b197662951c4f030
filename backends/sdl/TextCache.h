#pragma once
// Texts rendered once into white textures (tinted when drawn) and kept while they are used, so a
// frame of unchanged texts costs only the copies. Least recently used ones go past a limit.
#include "backends/sdl/FontLibrary.h"
#include "engine/platform/Host.h"
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace mk::sdl {

class TextCache {
  public:
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Rendered {
        SDL_Texture* texture = nullptr; // null for a text with nothing to show
        Vec2 size;                      // pixels at the font's pixel size
    };
    // The text at pixel size px with its lines aligned within the widest, rendered when first asked.
    Rendered get(const std::string& font, int px, const std::vector<TextRun>& runs, TextAlign align,
                 uint64_t frame);
    // Frees textures not used since `frame`.
    void releaseUnusedSince(uint64_t frame);
    // Keeps the cache within its limits, never dropping what `frame` drew.
    void endFrame(uint64_t frame);
    // Frees every texture (after the renderer lost them).
    void drop();

  private:
    struct Entry {
        std::string key;
        Rendered rendered;
        uint64_t lastUsed = 0;
        int64_t pixels = 0;
    };
    Rendered render(const std::string& font, int px, const std::vector<TextRun>& runs, TextAlign align);
    void evict(std::list<Entry>::iterator it);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    std::list<Entry> entries_; // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    int64_t pixels_ = 0;
};

} // namespace mk::sdl
