/*
 * Builds the shared controls of the menu screens as small trees of scene objects and hands back
 * pointers to the parts a caller still has to fill or wire. Both kinds of button start from one
 * base that sets the face, the click and the hover handlers; the public builders then add a
 * caption and connect it to the hover look. Labels go through two wrappers that set the smallest
 * text size and allow two lines, and callers turn the second line off afterwards where a text must
 * stay on one.
 */
#include "game/scenes/MenuWidgets.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTrigger.h"
#include "game/menu/SelectObjects.h"
#include "game/scenes/LevelGraphics.h"
#include "game/scenes/LevelStyle.h"
#include "game/scenes/LevelWidgets.h"
#include "game/scenes/UiBuilder.h"

namespace mk {

using namespace level_style;
using namespace menu_style;

namespace {

constexpr Vec2 kScreen{Engine::kCanvasWidth, Engine::kCanvasHeight};
constexpr Color kHighlight = kGold;

// The face, the rim, the click and the hover look every menu button shares.
MenuButton addButtonBase(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size, float radius,
                         Color colour, std::function<void()> onClick) {
    // Holds plain pointers to parts that live on the scene object. `caption` is still null on
    // return; the caller must create it and also hand it to `look`, or the hover has no text to
    // recolour.
    MenuButton b;
    b.root = parent.addChild(name);
    b.root->localPosition = {centre.x, centre.y, 0};
    Image& face = b.root->addComponent<Image>();
    face.size = size;
    face.color = mix(kStoneDark, colour, 0.32f);
    face.cornerRadius = radius;
    b.button = &b.root->addComponent<Button>();
    b.button->onClick = std::move(onClick);
    b.look = &b.root->addComponent<SelectObjects>();
    b.look->buttonColorSelect = kHighlight;
    b.look->buttonColorUnselect = kParchment;
    b.trigger = &b.root->addComponent<PointerTrigger>();
    // The handlers capture a Ref and not the raw pointer, so a pointer event that comes after the
    // look is gone does nothing.
    const Ref<SelectObjects> look(b.look);
    b.trigger->onEnter = [look] {
        if (look) look->OnEnter();
    };
    b.trigger->onExit = [look] {
        if (look) look->OnExit();
    };
    ui::addOutline(*b.root, "Rim", {0, 0}, size, colour, radius, 3);
    return b;
}

} // namespace

StyledText& addMenuLabel(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 box, float size,
                         Color color) {
    StyledText& text = addLabel(parent, name, centre, box, size, color);
    // Fitting may shrink the text to this size and no further, so a long text in a tight box needs
    // a bigger box, not a smaller `size`.
    text.bestFitMinSize = kSmallestText;
    text.twoLines = true;
    return text;
}

StyledText& addMenuTranslatedLabel(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 box,
                                   const std::string& key, float size, Color color) {
    // The same limits as addMenuLabel, set separately because the label comes from a different
    // builder; change both together.
    StyledText& text = addTranslatedLabel(parent, name, centre, box, key, size, color);
    text.bestFitMinSize = kSmallestText;
    text.twoLines = true;
    return text;
}

MenuButton addMenuButton(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size,
                         const std::string& key, Color colour, std::function<void()> onClick) {
    // A radius of half the height rounds the ends fully.
    MenuButton b = addButtonBase(parent, name, centre, size, size.y / 2, colour, std::move(onClick));
    // The candle and caption scale with the height. At 460 by 100 the candle is 50 wide around x
    // -175, and the caption runs from -135 to 190, centred at 27.5, with text of size 42.
    const float candle = size.y * 0.5f;
    Image& mark =
        ui::addIcon(*b.root, "Candle", {-size.x / 2 + size.y * 0.55f, 0}, candle, kHighlight, "Ui/candle");
    b.look->buttonSprite = &mark;
    // The same picture the icon starts with, so leaving the button brings back its first look.
    b.look->buttonSpriteUnselect = "Ui/candle";
    b.look->buttonSpriteSelect = "Ui/candleLit";
    // The caption takes the rest of the button beyond the candle.
    const float left = -size.x / 2 + size.y * 0.95f, right = size.x / 2 - size.y * 0.4f;
    b.caption = &addMenuTranslatedLabel(*b.root, "Caption", {(left + right) / 2, 0},
                                        {right - left, size.y - 16}, key, size.y * 0.42f, kParchment);
    b.look->buttonText = b.caption;
    return b;
}

MenuButton addSignButton(SceneObject& parent, const std::string& name, Vec2 centre, float side,
                         const std::string& sign, Color colour, std::function<void()> onClick) {
    // Equal sides with a radius of half the side make a circle.
    MenuButton b = addButtonBase(parent, name, centre, {side, side}, side / 2, colour, std::move(onClick));
    b.caption = &addMenuLabel(*b.root, "Sign", {0, 0}, {side - 12, side - 12}, side * 0.5f, kParchment);
    b.caption->text = sign;
    b.caption->twoLines = false;
    // No sprite is given to the look, so under the pointer only the sign's colour is set up to
    // change.
    b.look->buttonText = b.caption;
    return b;
}

void addScreenBackdrop(SceneObject& screen, Color color) {
    Image& ground = ui::addImage(screen, "Backdrop", {0, 0}, kScreen, color);
    // Add this before the screen's own controls: a later sibling lies on top, and the backdrop
    // would then take their clicks.
    ground.raycastTarget = true;
}

Text& addCrystalCounter(SceneObject& parent, const std::string& name, Vec2 centre) {
    SceneObject* plaque = parent.addChild(name);
    plaque->localPosition = {centre.x, centre.y, 0};
    ui::addPanel(*plaque, "Plate", {0, 0}, {250, 76}, kStone, 38);
    ui::addOutline(*plaque, "Rim", {0, 0}, {250, 76}, mix(kBronze, kCrystal, 0.5f), 38, 3);
    ui::addIcon(*plaque, "Icon", {-78, 0}, 52, kCrystal, "Ui/crystal");
    StyledText& count = addMenuLabel(*plaque, "Count", {30, 0}, {150, 60}, 42, kParchment);
    // Keeps a large count on one line; it shrinks to fit the 150-wide box instead of wrapping.
    count.twoLines = false;
    return count;
}

SceneObject* addCarouselCard(SceneObject& carousel, const std::string& name, Color colour) {
    SceneObject* card = carousel.addChild(name);
    // Shadow, face and rims are added from back to front. The shadow is the face's shape moved 10
    // right and 12 down, so only a strip shows at the lower right. The card's position is left for
    // the caller or the carousel.
    ui::addPanel(*card, "Shadow", {10, -12}, kMenuCardSize, kShadow, 26);
    ui::addPanel(*card, "Face", {0, 0}, kMenuCardSize, mix(kStone, colour, 0.12f), 26);
    ui::addOutline(*card, "Border", {0, 0}, kMenuCardSize, colour, 26, 6);
    ui::addOutline(*card, "Inner", {0, 0}, {kMenuCardSize.x - 30, kMenuCardSize.y - 30},
                   withAlpha(colour, 0.45f), 16, 2);
    return card;
}

Text& addPanelText(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 box, float size) {
    Text& text = ui::addText(parent, name, centre, box, "", size, kParchment);
    // Descriptions may carry inline markup, so a text shown here has it interpreted and not
    // printed as typed.
    text.rich = true;
    text.wrap = true;
    text.bestFit = true;
    text.bestFitMinSize = kSmallestText;
    return text;
}

} // namespace mk
