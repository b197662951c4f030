#pragma once
// A developer scene: pictures, shapes and texts in every script the game writes, for the smoke test.
namespace mk {
class Engine;
void buildShowcaseScene(Engine& engine);
} // namespace mk
