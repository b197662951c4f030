/*
 * Keeps both the system pointer and the game's cursor object out of sight: start hides the two,
 * and a listener held from enable to disable hides the object again on each device change.
 */
#include "game/support/VirtualMouseUI.h"
#include "engine/scene/Engine.h"

namespace mk {

void VirtualMouseUI::start() {
    Engine::current().host().input().setSystemCursorVisible(false);
    HideCursor();
    currentSensitivity = sensitivity;
}

void VirtualMouseUI::onEnable() {
    if (!inputSystem) inputSystem = &Engine::current().input();
    // Zero means not subscribed, so enabling twice adds one listener.
    if (subscription_ == 0)
        subscription_ = inputSystem->deviceChange.add(
            [this](const InputDevice& device, InputDeviceChange change) { OnDeviceChange(device, change); });
}

void VirtualMouseUI::onDisable() {
    if (inputSystem && subscription_ != 0) inputSystem->deviceChange.remove(subscription_);
    subscription_ = 0;
}

void VirtualMouseUI::HideCursor() {
    if (mouseCursor) mouseCursor->setActive(false);
}

void VirtualMouseUI::OnDeviceChange(const InputDevice&, InputDeviceChange) {
    HideCursor();
}

} // namespace mk
