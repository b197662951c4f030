#include "backends/sdl/PanelMesh.h"
#include "backends/sdl/ShapeTextures.h"
#include <cmath>

namespace mk::sdl {

bool turnedPanelMesh(Vec2 centre, float w, float h, float angle, int radius, int border, SDL_Color colour,
                     PanelMesh& mesh) {
    // The picture: a rounded square of side 2 * corner in a clear margin of one pixel, its middle
    // row and column the profile of a straight edge.
    const int corner = std::max(ShapeTextures::cornerOf(radius, border), 1);
    if (!(w >= float(2 * corner)) || !(h >= float(2 * corner))) return false;
    const float side = float(2 * (corner + 1));
    const float xs[4] = {-w / 2 - 1, -w / 2 + float(corner), w / 2 - float(corner), w / 2 + 1};
    const float ys[4] = {-h / 2 - 1, -h / 2 + float(corner), h / 2 - float(corner), h / 2 + 1};
    const float ts[4] = {0, float(corner + 1) / side, float(corner + 1) / side, 1};
    constexpr float kPi = 3.14159265358979f;
    const float a = angle * kPi / 180, cs = std::cos(a), sn = std::sin(a);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            const float x = xs[col], y = ys[row];
            mesh.vertices[row * 4 + col] = {
                {centre.x + x * cs - y * sn, centre.y + x * sn + y * cs}, colour, {ts[col], ts[row]}};
        }
    mesh.indexCount = 0;
    auto quad = [&](int row, int col) {
        const int v = row * 4 + col;
        for (int i : {v, v + 1, v + 4, v + 1, v + 5, v + 4})
            mesh.indices[mesh.indexCount++] = i;
    };
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            if (row != 1 || col != 1) quad(row, col);
    mesh.rimIndexCount = mesh.indexCount;
    if (border == 0) quad(1, 1); // a frame's middle stays clear
    return true;
}

} // namespace mk::sdl
