#pragma once
// A turned panel or frame as nine textured quads over the white nine-slice picture ShapeTextures
// keeps per corner radius and border: one picture serves every size and angle, and the picture's
// soft rim, sampled smoothly, keeps the turned edges smooth. For renderers that map and tint
// textures cheaply (GPU ones); SDL's software renderer takes a picture of the turned shape instead.
#include "engine/math/Vec.h"
#include <SDL_render.h>

namespace mk::sdl {

struct PanelMesh {
    SDL_Vertex vertices[16]; // a 4 x 4 grid, row by row
    int indices[54];         // two triangles per quad; a frame leaves its middle quad out
    int indexCount = 0;
    // The rim's quads come first; a panel's middle quad (after them) lies wholly on the picture's
    // white, so it can be drawn as a plain fill in the colour, which costs far less where the CPU
    // maps the texture.
    int rimIndexCount = 0;
};

// The mesh of a w x h shape (output pixels) centred on `centre` and turned `angle` degrees
// clockwise, drawn from the picture of `radius` and `border` (border 0: a filled panel) in `colour`.
// False when the shape is narrower than its two corners, which the picture cannot show.
bool turnedPanelMesh(Vec2 centre, float w, float h, float angle, int radius, int border, SDL_Color colour,
                     PanelMesh& mesh);

} // namespace mk::sdl
