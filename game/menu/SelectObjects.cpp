/*
 * Switches a menu button between its highlighted and plain looks, skipping the image or label if
 * it is not set.
 */
#include "game/menu/SelectObjects.h"

namespace mk {

void SelectObjects::OnEnter() {
    if (buttonSprite) buttonSprite->picture = buttonSpriteSelect;
    if (buttonText) buttonText->color = buttonColorSelect;
}

void SelectObjects::OnExit() {
    if (buttonSprite) buttonSprite->picture = buttonSpriteUnselect;
    if (buttonText) buttonText->color = buttonColorUnselect;
}

} // namespace mk
