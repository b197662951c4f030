#pragma once
// Pieces the main menu's screens are built from: buttons with the hover look, labels that never
// shrink under the smallest readable size, screen backdrops, the crystal counter and
// the carousel's card plates.
#include "engine/math/Vec.h"
#include "engine/scene/Ref.h"
#include <functional>
#include <string>

namespace mk {

class SceneObject;
class StyledText;
class Text;
class Image;
class Button;
class SelectObjects;
class PointerTrigger;

namespace menu_style {
inline constexpr float kSmallestText = 21; // canvas pixels: nothing is drawn smaller
inline constexpr float kCarouselY = 130;   // the carousels' row on the hero, upgrade and relic screens
inline constexpr Vec2 kMenuCardSize{340, 460};
inline constexpr float kSlotX = 430;       // the side slots' distance from the middle
inline constexpr float kHiddenSlotX = 760; // the hidden slots' distance
inline constexpr float kArrowX = 615;
inline constexpr float kPanelY = -235; // the name and description panel under a carousel
inline constexpr Vec2 kPanelSize{1320, 250};
inline constexpr float kBottomRowY = -430;
inline constexpr float kBackX = -560;
inline constexpr Vec2 kMainButton{460, 100};
inline constexpr Vec2 kBackButton{330, 90};
} // namespace menu_style

// A button and the parts its operations and its hover look reach.
struct MenuButton {
    SceneObject* root = nullptr;
    Button* button = nullptr;
    PointerTrigger* trigger = nullptr;
    SelectObjects* look = nullptr;
    StyledText* caption = nullptr;
};

// A control's action: calls `operation` of `component` while the component exists; once it is gone
// the action does nothing.
template <class T> std::function<void()> call(T& component, void (T::*operation)()) {
    const Ref<T> target(&component);
    return [target, operation] {
        if (target) (target.get()->*operation)();
    };
}

// A label of the menus: bold, shadowed, fitted to its box but never under the smallest size.
StyledText& addMenuLabel(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 box, float size,
                         Color color);
StyledText& addMenuTranslatedLabel(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 box,
                                   const std::string& key, float size, Color color);

// A rounded button with a translated caption and a candle at its side that lights while the pointer is
// over it.
MenuButton addMenuButton(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size,
                         const std::string& key, Color colour, std::function<void()> onClick);

// A round button showing one sign ("◀", "+"), whose sign takes the highlight colour under the pointer.
MenuButton addSignButton(SceneObject& parent, const std::string& name, Vec2 centre, float side,
                         const std::string& sign, Color colour, std::function<void()> onClick);

// A whole-screen ground that keeps the pointer off whatever lies under it.
void addScreenBackdrop(SceneObject& screen, Color color);

// The crystal icon and the count beside it, on a small plaque; returns the count's text.
Text& addCrystalCounter(SceneObject& parent, const std::string& name, Vec2 centre);

// The plate of a carousel card, tinted by `colour`; its children are laid out around its centre.
SceneObject* addCarouselCard(SceneObject& carousel, const std::string& name, Color colour);

// A text for names and descriptions: rich, wrapped to its box, fitted down to the smallest size.
Text& addPanelText(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 box, float size);

} // namespace mk
