/*
 * Turns changes in device readings into started, performed and canceled notices. Each unit
 * remembers its last reading; update compares fresh readings with these, and the action type
 * decides which changes are reported. enable sets the baseline and disable ends an action in
 * progress. A subscriber may disable the action or destroy the whole asset, so code that goes on
 * after a notice checks for both first.
 */
#include "engine/input/InputAction.h"
#include "engine/input/ActionAsset.h"
#include "engine/input/InputSystem.h"

namespace mk {
namespace {

bool inProgress(InputActionPhase p) {
    return p == InputActionPhase::Started || p == InputActionPhase::Performed;
}

ActionValue atRest(ActionValue v) {
    return {v.kind, {}};
}

} // namespace

const DeviceState& InputAction::currentState() const {
    static const DeviceState nothingHeld;
    // Without a system the action reads a state in which nothing is held, so it can be enabled all
    // the same.
    const InputSystem* system = map_->asset().system();
    return system ? system->state() : nothingHeld;
}

bool InputAction::live(const InputBinding& binding) const {
    const auto& mask = map_->asset().bindingMask();
    return !mask || binding.matches(*mask, true);
}

ActionValue InputAction::read(const Unit& unit, const DeviceState& state) const {
    const DeviceFilter& devices = map_->asset().devices();
    if (unit.composite == Composite::None)
        return live(*unit.binding) ? state.read(unit.control, devices) : ActionValue{};
    if (unit.composite == Composite::Unknown) return ActionValue::vector({});
    // Each direction is pressed when any of its live parts is; diagonals keep length 1.
    bool pressed[4] = {false, false, false, false};
    for (const Part& part : unit.parts)
        if (live(*part.binding) && state.read(part.control, devices).magnitude() >= kPressPoint)
            pressed[part.direction] = true;
    Vec2 v{float(pressed[3]) - float(pressed[2]), float(pressed[0]) - float(pressed[1])};
    if (v.x != 0 && v.y != 0) v = v * 0.70710678f;
    return ActionValue::vector(v);
}

// Several bindings on one action: the one actuated furthest drives it (the first on a tie).
ActionValue InputAction::strongest() const {
    ActionValue best = units_.empty() ? ActionValue{} : atRest(units_.front().last);
    for (const Unit& u : units_)
        if (u.last.magnitude() > best.magnitude()) best = u.last;
    return best;
}

bool InputAction::deliver(ActionNotice& notice, InputActionPhase phase) {
    const std::weak_ptr<char> life = life_;
    phase_ = phase;
    notice.fire(CallbackContext{phase, value_, this});
    // The local weak_ptr is tested first because enabled_ cannot be read once the asset is
    // destroyed. False tells the caller to return without touching a member.
    return !life.expired() && enabled_;
}

void InputAction::enable() {
    if (enabled_) return;
    enabled_ = true;
    phase_ = InputActionPhase::Waiting;
    const DeviceState& state = currentState();
    for (Unit& u : units_) {
        const ActionValue now = read(u, state);
        // With the check, a control already held differs from its resting baseline, so the update
        // below sees a change. Without it the held reading is the baseline, and a Button action
        // whose key is down during enable stays silent until the key is released and pressed
        // again.
        u.last = initialStateCheck_ ? atRest(now) : now;
    }
    value_ = atRest(strongest());
    if (initialStateCheck_) update(state);
}

void InputAction::disable() {
    if (!enabled_) return;
    const bool wasBusy = inProgress(phase_);
    // Cleared before the notice, so a subscriber calling disable again returns at once. One that
    // calls enable sets it back, and the last test then leaves the new phase alone.
    enabled_ = false;
    value_ = atRest(value_);
    phase_ = InputActionPhase::Canceled;
    if (wasBusy) {
        const std::weak_ptr<char> life = life_;
        canceled.fire(CallbackContext{InputActionPhase::Canceled, value_, this});
        if (life.expired()) return;
    }
    if (!enabled_) phase_ = InputActionPhase::Disabled;
}

void InputAction::update(const DeviceState& state) {
    if (!enabled_) return;
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < units_.size(); ++i) {
        const ActionValue now = read(units_[i], state);
        if (now != units_[i].last) {
            units_[i].last = now;
            changed.push_back(i);
        }
    }
    if (changed.empty()) return;

    switch (type_) {
    case InputActionType::PassThrough:
        // Every changed control reports, with its own value.
        for (std::size_t i : changed) {
            value_ = units_[i].last;
            if (!deliver(performed, InputActionPhase::Performed)) return;
        }
        return;
    case InputActionType::Value: {
        const ActionValue next = strongest();
        // A change in a weaker binding leaves the strongest value as it was and reports nothing.
        if (next == value_) return;
        const bool wasBusy = inProgress(phase_);
        value_ = next;
        if (next.magnitude() > 0) {
            // For a stick going 0, 0.5, 0.8, 0 the notices are started and performed, then
            // performed, then canceled. wasBusy is taken beforehand because deliver changes
            // phase_.
            if (!wasBusy && !deliver(started, InputActionPhase::Started)) return;
            deliver(performed, InputActionPhase::Performed);
        } else if (wasBusy && deliver(canceled, InputActionPhase::Canceled)) {
            phase_ = InputActionPhase::Waiting;
        }
        return;
    }
    case InputActionType::Button: {
        value_ = strongest();
        // The value follows each change, but notices come only when it crosses the press point.
        // With two buttons bound, releasing one while the other is held keeps the strongest at 1
        // and cancels nothing.
        const bool pressed = value_.magnitude() >= kPressPoint;
        const bool wasBusy = inProgress(phase_);
        if (pressed && !wasBusy) {
            if (!deliver(started, InputActionPhase::Started)) return;
            deliver(performed, InputActionPhase::Performed);
        } else if (!pressed && wasBusy && deliver(canceled, InputActionPhase::Canceled)) {
            phase_ = InputActionPhase::Waiting;
        }
        return;
    }
    }
}

} // namespace mk
