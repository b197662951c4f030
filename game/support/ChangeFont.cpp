/*
 * Finds the object's plain text once on waking and sets its font for the current language at each
 * enable.
 */
#include "game/support/ChangeFont.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/LocalizationTable.h"
#include "game/support/Translate.h"
#include <cmath>

namespace mk {

// The first text that is not rich wins. Its size is rounded to a whole number, so 22.5 becomes 23.
void ChangeFont::awake() {
    for (const auto& c : object().components())
        if (auto* t = dynamic_cast<Text*>(c.get()); t && !t->rich) {
            targetText = t;
            baseFontSize = int(std::lround(t->fontSize));
            return;
        }
    logWarning("change font: " + object().name + " has no plain text element; its font is left alone");
}

void ChangeFont::onEnable() {
    if (object().getComponent<Translate>()) return; // Translate sets the font of its own element
    // Empty when awake found no plain text; nothing is changed then.
    if (Text* text = targetText.get())
        applyLanguageFont(*text, localization().currentLanguage(), asianFont, startFont, baseFontSize);
}

} // namespace mk
