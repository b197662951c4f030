#pragma once
// What an action is and what its subscribers receive.
#include "engine/math/Vec.h"
#include <cmath>

namespace mk {

class InputAction;

enum class InputActionType {
    Value,      // follows a control's value: started on leaving rest, performed on each change
    Button,     // pressed past the press point: started then performed; released: canceled
    PassThrough // performed on every change of any bound control
};

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

// Past this actuation a button-like reading counts as pressed.
inline constexpr float kPressPoint = 0.5f;

// A reading of a control or an action: one axis or button (in x) or a 2D vector.
struct ActionValue {
    enum class Kind { Float, Vector2 } kind = Kind::Float;
    Vec2 v;

    static ActionValue scalar(float f) { return {Kind::Float, {f, 0}}; }
    static ActionValue vector(Vec2 p) { return {Kind::Vector2, p}; }
    float magnitude() const {
        return kind == Kind::Float ? std::fabs(v.x) : std::sqrt(v.x * v.x + v.y * v.y);
    }
    bool operator==(const ActionValue&) const = default;
};

// Delivered with every started, performed and canceled notice.
struct CallbackContext {
    InputActionPhase phase = InputActionPhase::Waiting;
    ActionValue value;
    const InputAction* action = nullptr;

    bool started() const { return phase == InputActionPhase::Started; }
    bool performed() const { return phase == InputActionPhase::Performed; }
    bool canceled() const { return phase == InputActionPhase::Canceled; }
    float readFloat() const { return value.kind == ActionValue::Kind::Float ? value.v.x : value.magnitude(); }
    Vec2 readVec2() const { return value.kind == ActionValue::Kind::Vector2 ? value.v : Vec2{value.v.x, 0}; }
    bool readButton() const { return value.magnitude() >= kPressPoint; }
};

} // namespace mk
