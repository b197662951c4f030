#pragma once
// Small pieces the level's panels and windows share, and the menu's windows with them: labels,
// translated labels, text buttons, the dim behind a window and its stone plate.
#include "engine/math/Vec.h"
#include "engine/platform/Host.h"
#include <functional>
#include <string>

namespace mk {

class SceneObject;
class StyledText;
class Button;

// A bold, shadowed text that shrinks to fit its box.
StyledText& addLabel(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 box, float size,
                     Color color, TextAlign align = TextAlign::Center);

// A label that shows the text of a localization key in the current language.
StyledText& addTranslatedLabel(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 box,
                               const std::string& key, float size, Color color);

// A rounded button with a translated caption; `onClick` runs when it is clicked.
Button& addTextButton(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size,
                      const std::string& key, Color colour, std::function<void()> onClick);

// A dim layer over the whole screen, named "Dim", that also keeps the pointer off what lies under a
// window.
void addScreenDim(SceneObject& window);

// A window's stone plate with a bronze rim and a thin inner line, as three children of `parent` named
// `plate`, `rim` and `inner` (each scene names them its own way).
void addWindowPlate(SceneObject& parent, Vec2 centre, Vec2 size, const std::string& plate,
                    const std::string& rim, const std::string& inner);

} // namespace mk
