/*
 * Builds labels, buttons and window backings by adding children to the object the caller passes
 * in. The pieces stack: a text button makes its caption as a translated label, which is itself a
 * plain label with a `Translate` added. The label and button functions return what they made, so
 * callers can adjust wrapping, weight or text afterwards.
 */
#include "game/scenes/LevelWidgets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/scenes/LevelGraphics.h"
#include "game/scenes/LevelStyle.h"
#include "game/scenes/UiBuilder.h"
#include "game/support/Translate.h"

namespace mk {

using namespace level_style;

StyledText& addLabel(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 box, float size,
                     Color color, TextAlign align) {
    auto& text = ui::addGraphic<StyledText>(parent, name, centre, box);
    // `size` is the ceiling for best fit too: text given 32 is drawn at 32 or smaller, never
    // larger.
    text.fontSize = text.bestFitMaxSize = size;
    text.bestFit = true;
    text.color = color;
    text.align = align;
    return text;
}

StyledText& addTranslatedLabel(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 box,
                               const std::string& key, float size, Color color) {
    StyledText& text = addLabel(parent, name, centre, box, size, color);
    text.text = key; // Translate takes its key from the authored text
    text.object().addComponent<Translate>();
    return text;
}

Button& addTextButton(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size,
                      const std::string& key, Color colour, std::function<void()> onClick) {
    SceneObject* root = parent.addChild(name);
    root->localPosition = {centre.x, centre.y, 0};
    Image& face = root->addComponent<Image>();
    face.size = size;
    face.color = mix(kStoneDark, colour, 0.32f);
    // Half the height rounds the ends fully: a 280 x 76 button gets a radius of 38, and the rim
    // below uses the same so both edges agree.
    face.cornerRadius = size.y / 2;
    Button& button = root->addComponent<Button>();
    button.onClick = std::move(onClick);
    // The face brightens while the pointer is over the button.
    const Ref<Image> faceRef(&face);
    const Color rest = face.color, lit = mix(kStoneDark, colour, 0.55f);
    // The handler outlives this call, so it holds copies of the two colours and a `Ref` that is
    // tested before use.
    button.onHover = [faceRef, rest, lit](bool inside) {
        if (faceRef) faceRef->color = inside ? lit : rest;
    };
    ui::addOutline(*root, "Rim", {0, 0}, size, colour, size.y / 2, 3);
    // A 280 x 76 button leaves its caption a 244 x 62 box and text of up to 38.
    addTranslatedLabel(*root, "Caption", {0, 0}, {size.x - 36, size.y - 14}, key, size.y * 0.5f, kParchment)
        .wrap = true;
    return button;
}

void addScreenDim(SceneObject& window) {
    Image& dim = ui::addImage(window, "Dim", {0, 0}, {Engine::kCanvasWidth, Engine::kCanvasHeight}, kDim);
    dim.raycastTarget = true;
}

void addWindowPlate(SceneObject& parent, Vec2 centre, Vec2 size, const std::string& plate,
                    const std::string& rim, const std::string& inner) {
    ui::addPanel(parent, plate, centre, size, kStone, 28);
    ui::addOutline(parent, rim, centre, size, kBronze, 28, 4);
    // Taking 28 off each dimension insets the line by 14 per side: an 860 x 440 plate gets an 832
    // x 412 line.
    ui::addOutline(parent, inner, centre, {size.x - 28, size.y - 28}, withAlpha(kBronzeDim, 0.8f), 18, 1.5f);
}

} // namespace mk
