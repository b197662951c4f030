#pragma once
// The pattern a dissolving veil is cut by: a soft noise, made once, and one mask texture filled
// again for each dissolve step drawn. Opaque where the noise is above the step's threshold.
// A renderer that stretches textures slowly (SDL's software one) takes the mask at the veil's own
// size in pixels, so drawing it is a plain copy.
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace mk::sdl {

class DissolvePattern {
  public:
    explicit DissolvePattern(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~DissolvePattern();
    DissolvePattern(const DissolvePattern&) = delete;
    DissolvePattern& operator=(const DissolvePattern&) = delete;

    // The mask for a dissolve amount 0..1 over the whole pattern (kSize texels square), stretched
    // when drawn; nullptr when it cannot be made (the veil then only fades).
    SDL_Texture* mask(float dissolve);
    // The mask for a veil of width x height pixels, a texel per pixel, in the veil's colour
    // (0xAARRGGBB), so it is drawn untinted.
    SDL_Texture* maskFor(float dissolve, int width, int height, uint32_t colour);
    // Frees the textures (after the renderer lost them).
    void drop();

    static constexpr int kSteps = 32;
    static constexpr int kSize = 256; // pattern texels; stretched over the veil with smooth filtering
    static constexpr int kLargestMask = 8192;

  private:
    SDL_Texture* make(float dissolve, int width, int height, bool part, uint32_t colour);
    void sample(int width, int height, bool part); // fills levels_ for a mask of that size

    SDL_Renderer* renderer_;
    SDL_Texture* mask_ = nullptr;
    int step_ = -1; // the step and colour the mask holds
    uint32_t colour_ = 0xffffffffu;
    int size_[2] = {0, 0};
    bool part_ = false;
    std::vector<uint16_t> levels_; // the noise at each texel of the mask, 0..65535
    std::vector<uint32_t> pixels_; // the mask's texels as last filled (reused from step to step)
    bool failed_ = false;
};

} // namespace mk::sdl
