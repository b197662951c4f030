/*
 * Lays out one canvas of pictures, shapes and texts through the ui helpers, hands it to the engine
 * and then starts a scale tween on the skull. The shared data is loaded before the first element
 * is made.
 */
#include "game/scenes/ShowcaseScene.h"
#include "engine/scene/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "game/scenes/SupportObjects.h"
#include "game/scenes/UiBuilder.h"

namespace mk {

void buildShowcaseScene(Engine& engine) {
    loadSharedGameData(engine); // the picture list: only pictures it holds are drawn
    auto canvas = ui::makeCanvas("ShowcaseCanvas");
    ui::addImage(*canvas, "Backdrop", {0, 0}, {1920, 1080}, Color::rgb(28, 22, 34));
    auto& panel = ui::addImage(*canvas, "Panel", {0, 60}, {1500, 760}, Color::rgb(60, 48, 70));
    panel.cornerRadius = 36;
    // Each side lies 10 pixels outside the panel's, (1520 - 1500) / 2, and the border makes it an
    // outline around the panel.
    auto& frame = ui::addImage(*canvas, "Frame", {0, 60}, {1520, 780}, Color::rgb(210, 170, 90));
    frame.cornerRadius = 40;
    frame.border = 6;
    ui::addImage(*canvas, "Skull", {-560, 230}, {220, 220}, Color::rgb(230, 80, 70), "Ui/skull");
    ui::addImage(*canvas, "Flag", {560, 230}, {240, 180}, {1, 1, 1, 1}, "Flags/English");
    auto& bar = ui::addImage(*canvas, "Bar", {0, -440}, {900, 40}, Color::rgb(200, 40, 50));
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.66f;
    const char* lines[] = {
        "<b>Murkhold</b> — descend thirty floors",
        "Спуститесь на тридцать этажей",
        "Zejdź na trzydzieści pięter: ąęłńóśźż",
        "Otuz kata inin: ğışİöüç",
        "下降三十层 · 三十階を降りろ · 서른 층을 내려가라",
    };
    // Rows 70 high at a step of 110 leave gaps of 40; the five centres are 260, 150, 40, -70 and
    // -180.
    float y = 260;
    for (const char* line : lines) {
        auto& t = ui::addText(*canvas, "Line", {0, y}, {900, 70}, line, 44);
        t.rich = true;
        t.bestFit = true;
        y -= 110;
    }
    // The move empties `canvas`, so the skull is looked up through the pointer that spawn returns.
    SceneObject* root = engine.spawn(std::move(canvas));
    if (SceneObject* skull = root->findChild("Skull")) tweenScale(*skull, 1.15f, 1.0f);
}

} // namespace mk
