#pragma once
// Pictures named by resource path ("Weapon/dagger" -> <assetDir>/Weapon/dagger.svg), rasterised at
// the size they are drawn and kept per size step, so a scaled icon stays crisp.
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Texture;

namespace mk::sdl {

class PictureCache {
  public:
    PictureCache(SDL_Renderer* renderer, std::filesystem::path assetDir);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture for drawing `pixels` wide or high on the canvas; nullptr when it cannot be loaded
    // (logged once per path). `frame` marks it as used.
    SDL_Texture* get(const std::string& picture, float pixels, uint64_t frame);
    // Frees textures not used since `frame`.
    void releaseUnusedSince(uint64_t frame);
    // Frees every texture (after the renderer lost them).
    void drop();

    // The rasterising size for drawing at `pixels`: steps of about the square root of two.
    static int sizeStep(float pixels);

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    SDL_Texture* load(const std::string& picture, int size);

    SDL_Renderer* renderer_;
    std::filesystem::path assetDir_;
    std::unordered_map<std::string, Entry> textures_; // key: path + '@' + size step
    std::unordered_set<std::string> missing_;
};

} // namespace mk::sdl
