#pragma once
// The pattern a dissolving veil is cut by: a soft noise, made once, with one mask texture per
// dissolve step (made when first needed). Opaque where the noise is above the step's threshold.
#include <array>

struct SDL_Renderer;
struct SDL_Texture;

namespace mk::sdl {

class DissolvePattern {
  public:
    explicit DissolvePattern(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~DissolvePattern();
    DissolvePattern(const DissolvePattern&) = delete;
    DissolvePattern& operator=(const DissolvePattern&) = delete;

    // The mask for a dissolve amount 0..1; nullptr when it cannot be made (the veil then only fades).
    SDL_Texture* mask(float dissolve);
    // Frees the textures (after the renderer lost them).
    void drop();

    static constexpr int kSteps = 32;

  private:
    SDL_Renderer* renderer_;
    std::array<SDL_Texture*, kSteps + 1> masks_{};
    bool failed_ = false;
};

} // namespace mk::sdl
