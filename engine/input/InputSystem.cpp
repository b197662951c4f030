/*
 * Applies host events to the device state one at a time and updates the attached assets' actions
 * after each, so a press and a release within one frame are both seen. Subscribers may call back
 * in while notices go out, so a leaving asset's slot is emptied at once but erased only when no
 * dispatch runs. Device notices follow the action updates of the same event.
 */
#include "engine/input/InputSystem.h"
#include "engine/input/ActionAsset.h"
#include <algorithm>

namespace mk {

InputSystem::InputSystem()
    : devices_{InputDevice{"Keyboard", 0}, InputDevice{"Mouse", 0}, InputDevice{"Touchscreen", 0}} {}

InputSystem::~InputSystem() {
    for (ActionAsset* a : assets_)
        if (a) a->system_ = nullptr;
}

void InputSystem::attach(ActionAsset& asset) {
    if (asset.system_ == this) return;
    if (asset.system_) asset.system_->forget(asset);
    asset.system_ = this;
    assets_.push_back(&asset);
    asset.restartEnabledActions();
}

void InputSystem::detach(ActionAsset& asset) {
    if (asset.system_ != this) return;
    forget(asset);
    asset.restartEnabledActions();
}

void InputSystem::forget(ActionAsset& asset) {
    asset.system_ = nullptr;
    for (auto& slot : assets_)
        if (slot == &asset) slot = nullptr;
    // Erasing during a dispatch would shift later assets under its index and skip one, so the null
    // slot waits for the outermost dispatch to end.
    if (dispatching_ == 0) std::erase(assets_, nullptr);
}

// A subscriber may enable, disable or destroy assets while notices go out: slots are read
// afresh each step and an asset's life token is checked after each action.
void InputSystem::dispatch() {
    ++dispatching_;
    for (std::size_t i = 0; i < assets_.size(); ++i) {
        ActionAsset* asset = assets_[i];
        if (!asset) continue;
        const std::weak_ptr<char> life = asset->life_;
        for (std::size_t m = 0; !life.expired() && m < asset->maps_.size(); ++m) {
            const ActionMap& map = *asset->maps_[m];
            for (std::size_t a = 0; !life.expired() && a < map.actions().size(); ++a)
                map.actions()[a]->update(state_);
        }
    }
    if (--dispatching_ == 0) std::erase(assets_, nullptr);
}

void InputSystem::deviceEvent(const InputEvent& e) {
    const InputDevice pad{"Gamepad", e.device};
    const bool known = std::find(devices_.begin(), devices_.end(), pad) != devices_.end();
    using K = InputEvent::Kind;
    if (e.kind == K::DeviceRemoved) {
        if (!known) return;
        // The list changes before the notice, so subscribers that read devices() find the gamepad
        // already gone.
        std::erase(devices_, pad);
        deviceChange.fire(pad, InputDeviceChange::Removed);
    } else if (!known) {
        devices_.push_back(pad);
        deviceChange.fire(pad, InputDeviceChange::Added);
    }
}

void InputSystem::feed(const std::vector<InputEvent>& events) {
    state_.beginFrame();
    // Lets actions see motion and wheel back at rest even when the frame brings no events.
    dispatch();
    for (const InputEvent& e : events) {
        const bool pulse = state_.apply(e);
        dispatch();
        if (pulse) {
            // Actions have just seen the pulse; the second dispatch shows them its end.
            state_.clearPulses();
            dispatch();
        }
        using K = InputEvent::Kind;
        if (e.kind == K::DeviceAdded || e.kind == K::DeviceRemoved || e.kind == K::GamepadDown ||
            e.kind == K::GamepadUp || e.kind == K::GamepadAxisMove)
            deviceEvent(e);
    }
}

} // namespace mk
