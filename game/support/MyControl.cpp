/*
 * Parses an input description, finds the actions of the "Player" and "UI" maps by name and keeps
 * pointers to them in two arrays. An action's position in its array ties together the name table,
 * the operation table and the typed accessors. create hands out a wrapper only when both maps and
 * all their actions were found, so the accessors dereference without a null test. Handler
 * registration goes through shared templates that keep, for each map, a list of handlers and a
 * list of their subscriptions. PlayerActions and UIActions hold no state but a pointer to the
 * wrapper.
 */
#include "game/support/MyControl.h"
#include "engine/platform/Log.h"
#include "game/support/MyControlDescription.h"
#include <algorithm>

namespace mk {
namespace {

// A table of member function pointers, one per action. Calling a virtual operation through such a
// pointer still reaches the handler's own override.
template <class Handler, std::size_t N>
using Operations = std::array<void (Handler::*)(const CallbackContext&), N>;

// The position of a name is the action's index everywhere: "Jump" is entry 5 here, OnJump is entry
// 5 in kPlayerOperations and Jump() reads m_PlayerActions[5]. Changing the order in one place
// alone would bind actions to the wrong operations without a compile error. Too many entries do
// not compile, but too few leave null pointers at the end.
constexpr std::array<const char*, MyControl::kPlayerActionCount> kPlayerNames = {
    "Move",     "Look", "Attack", "Interact",   "Crouch", "Jump",
    "Previous", "Next", "Sprint", "ClickMouse", "Touch",  "TouchPosition"};
constexpr Operations<IPlayerActions, MyControl::kPlayerActionCount> kPlayerOperations = {
    &IPlayerActions::OnMove,       &IPlayerActions::OnLook,   &IPlayerActions::OnAttack,
    &IPlayerActions::OnInteract,   &IPlayerActions::OnCrouch, &IPlayerActions::OnJump,
    &IPlayerActions::OnPrevious,   &IPlayerActions::OnNext,   &IPlayerActions::OnSprint,
    &IPlayerActions::OnClickMouse, &IPlayerActions::OnTouch,  &IPlayerActions::OnTouchPosition};

constexpr std::array<const char*, MyControl::kUIActionCount> kUINames = {"Navigate",
                                                                         "Submit",
                                                                         "Cancel",
                                                                         "Point",
                                                                         "Click",
                                                                         "RightClick",
                                                                         "MiddleClick",
                                                                         "ScrollWheel",
                                                                         "TrackedDevicePosition",
                                                                         "TrackedDeviceOrientation"};
// Must stay in step with kUINames and with the numbers in the UIActions accessors; ScrollWheel,
// for instance, is 7 in all three.
constexpr Operations<IUIActions, MyControl::kUIActionCount> kUIOperations = {
    &IUIActions::OnNavigate,
    &IUIActions::OnSubmit,
    &IUIActions::OnCancel,
    &IUIActions::OnPoint,
    &IUIActions::OnClick,
    &IUIActions::OnRightClick,
    &IUIActions::OnMiddleClick,
    &IUIActions::OnScrollWheel,
    &IUIActions::OnTrackedDevicePosition,
    &IUIActions::OnTrackedDeviceOrientation};

// Looks up a map and its actions by name, in order; the message names the first one missing.
template <std::size_t N>
bool lookUp(const ActionAsset& asset, const char* mapName, const std::array<const char*, N>& names,
            ActionMap*& map, std::array<InputAction*, N>& actions, std::string& error) {
    // The map and action pointers belong to the asset and are valid only as long as it lives.
    map = asset.findMap(mapName);
    if (!map) {
        error = std::string("the input description has no map \"") + mapName + "\"";
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        // Entries found before a missing one stay set when the lookup fails; create then discards
        // the whole wrapper, so a half-filled array never reaches a caller.
        actions[i] = map->findAction(names[i]);
        if (!actions[i]) {
            error = std::string("the input description has no action \"") + names[i] + "\" in map \"" +
                    mapName + "\"";
            return false;
        }
    }
    return true;
}

// Subscribes each action's operation to started, performed and canceled, action by action.
template <class Handler, std::size_t N>
void addHandlers(std::vector<Handler*>& handlers, std::vector<HandlerSubscription>& subscriptions,
                 const std::array<InputAction*, N>& actions, const Operations<Handler, N>& operations,
                 Handler* handler) {
    // The handler list alone decides whether a handler counts as added. Null and repeated handlers
    // return here, before anything is subscribed.
    if (!handler || std::find(handlers.begin(), handlers.end(), handler) != handlers.end()) return;
    handlers.push_back(handler);
    for (std::size_t i = 0; i < N; ++i) {
        InputAction& action = *actions[i];
        const auto operation = operations[i];
        // Three notices per action make 12 * 3 = 36 subscriptions for a "Player" handler and 10 *
        // 3 = 30 for a "UI" handler. The same operation is called for all three notices.
        for (InputAction::ActionNotice* notice : {&action.started, &action.performed, &action.canceled}) {
            // The lambda keeps the bare handler pointer and does not extend the handler's life, so
            // the subscription has to be removed before the handler goes.
            const int token =
                notice->add([handler, operation](const CallbackContext& c) { (handler->*operation)(c); });
            // The token is recorded together with its notice, because detachHandlers needs both to
            // remove exactly this subscription.
            subscriptions.push_back({handler, notice, token});
        }
    }
}

// Takes the handler's subscriptions back; the handler list is left as it is.
void detachHandlers(std::vector<HandlerSubscription>& subscriptions, const void* handler) {
    // The notices are told first, while the tokens are still on record. Erasing the records first
    // would lose the tokens, and the notices would go on calling the handler.
    for (const HandlerSubscription& s : subscriptions)
        if (s.handler == handler) s.notice->remove(s.token);
    // The addresses match because both were converted to void from the same interface pointer
    // type. In a class with several bases, a pointer to another base or to the whole object may
    // hold a different address.
    std::erase_if(subscriptions, [handler](const HandlerSubscription& s) { return s.handler == handler; });
}

// Undoes addHandlers for one handler, after which it can be added again. Null or a handler that is
// not listed leaves both vectors untouched.
template <class Handler>
void removeHandlers(std::vector<Handler*>& handlers, std::vector<HandlerSubscription>& subscriptions,
                    Handler* handler) {
    const auto it = std::find(handlers.begin(), handlers.end(), handler);
    if (it == handlers.end()) return;
    handlers.erase(it);
    detachHandlers(subscriptions, handler);
}

// Makes the given handler the only one. The list has to be cleared before addHandlers runs: a
// handler that was already listed would otherwise be refused as a repeat and end up with no
// subscriptions. Passing null simply removes all the handlers of the map.
template <class Handler, std::size_t N>
void replaceHandlers(std::vector<Handler*>& handlers, std::vector<HandlerSubscription>& subscriptions,
                     const std::array<InputAction*, N>& actions, const Operations<Handler, N>& operations,
                     Handler* handler) {
    for (Handler* old : handlers)
        detachHandlers(subscriptions, old);
    handlers.clear();
    addHandlers(handlers, subscriptions, actions, operations, handler);
}

} // namespace

std::unique_ptr<MyControl> MyControl::create(InputSystem& input) {
    return create(input, myControlDescription());
}

std::unique_ptr<MyControl> MyControl::create(InputSystem& input, std::string_view description,
                                             std::string* error) {
    std::string reason;
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    std::unique_ptr<MyControl> control(new MyControl());
    control->actionAsset = ActionAsset::fromJson(description, &reason);
    // The order matters: the asset is tested before it is dereferenced, and evaluation stops at
    // the first failure, so reason describes that one.
    const bool ok =
        control->actionAsset &&
        lookUp(*control->actionAsset, "Player", kPlayerNames, control->m_Player, control->m_PlayerActions,
               reason) &&
        lookUp(*control->actionAsset, "UI", kUINames, control->m_UI, control->m_UIActions, reason);
    if (!ok) {
        logError("MyControl: " + reason);
        if (error) *error = reason;
        return nullptr;
    }
    // Attached only after every lookup has succeeded, so the input system never gets to know an
    // asset that is about to be destroyed with a failed wrapper.
    input.attach(*control->actionAsset);
    return control;
}

MyControl::~MyControl() = default;

// Switches both maps together; Player().EnableMap() and UI().EnableMap() switch one at a time.
void MyControl::Enable() {
    m_Player->enable();
    m_UI->enable();
}

void MyControl::Disable() {
    m_Player->disable();
    m_UI->disable();
}

// Shared by the five scheme accessors, each passing its own index member by reference so that the
// result of the lookup is stored there. The value -1 stands for "not looked up yet"; from 0 on,
// the stored index is used directly and schemeLookups_ no longer grows.
const ControlScheme& MyControl::scheme(int& index, std::string_view name) {
    if (index == -1) {
        ++schemeLookups_;
        index = actionAsset->findControlSchemeIndex(name);
    }
    if (index < 0) {
        // A description without the scheme: an empty scheme rather than a read past the list.
        static const ControlScheme none;
        logError("MyControl: the input description has no control scheme \"" + std::string(name) + "\"");
        return none;
    }
    return actionAsset->controlSchemes()[std::size_t(index)];
}

const ControlScheme& MyControl::KeyboardMouseScheme() {
    return scheme(m_KeyboardMouseSchemeIndex, "Keyboard&Mouse");
}
const ControlScheme& MyControl::GamepadScheme() {
    return scheme(m_GamepadSchemeIndex, "Gamepad");
}
const ControlScheme& MyControl::TouchScheme() {
    return scheme(m_TouchSchemeIndex, "Touch");
}
const ControlScheme& MyControl::JoystickScheme() {
    return scheme(m_JoystickSchemeIndex, "Joystick");
}
const ControlScheme& MyControl::XRScheme() {
    return scheme(m_XRSchemeIndex, "XR");
}

// ---- PlayerActions ---------------------------------------------------------------------------

InputAction& PlayerActions::Move() const {
    // The number in each accessor below is the position of the action's name in kPlayerNames.
    return *m_Wrapper->m_PlayerActions[0];
}
InputAction& PlayerActions::Look() const {
    return *m_Wrapper->m_PlayerActions[1];
}
InputAction& PlayerActions::Attack() const {
    return *m_Wrapper->m_PlayerActions[2];
}
InputAction& PlayerActions::Interact() const {
    return *m_Wrapper->m_PlayerActions[3];
}
InputAction& PlayerActions::Crouch() const {
    return *m_Wrapper->m_PlayerActions[4];
}
InputAction& PlayerActions::Jump() const {
    return *m_Wrapper->m_PlayerActions[5];
}
InputAction& PlayerActions::Previous() const {
    return *m_Wrapper->m_PlayerActions[6];
}
InputAction& PlayerActions::Next() const {
    return *m_Wrapper->m_PlayerActions[7];
}
InputAction& PlayerActions::Sprint() const {
    return *m_Wrapper->m_PlayerActions[8];
}
InputAction& PlayerActions::ClickMouse() const {
    return *m_Wrapper->m_PlayerActions[9];
}
InputAction& PlayerActions::Touch() const {
    return *m_Wrapper->m_PlayerActions[10];
}
InputAction& PlayerActions::TouchPosition() const {
    return *m_Wrapper->m_PlayerActions[11];
}

// Reads through the wrapper pointer, so a PlayerActions must not be used after its MyControl is
// destroyed.
ActionMap& PlayerActions::GetMap() const {
    return *m_Wrapper->m_Player;
}
void PlayerActions::EnableMap() const {
    GetMap().enable();
}
void PlayerActions::DisableMap() const {
    GetMap().disable();
}
bool PlayerActions::IsMapEnabled() const {
    return GetMap().enabled();
}

// Works on the wrapper's own vectors, so every PlayerActions made from the same wrapper sees the
// same registrations.
void PlayerActions::AddHandlers(IPlayerActions* handler) const {
    addHandlers(m_Wrapper->m_PlayerActionsCallbackInterfaces, m_Wrapper->m_PlayerSubscriptions,
                m_Wrapper->m_PlayerActions, kPlayerOperations, handler);
}
void PlayerActions::DetachHandlers(IPlayerActions* handler) const {
    detachHandlers(m_Wrapper->m_PlayerSubscriptions, handler);
}
void PlayerActions::RemoveHandlers(IPlayerActions* handler) const {
    removeHandlers(m_Wrapper->m_PlayerActionsCallbackInterfaces, m_Wrapper->m_PlayerSubscriptions, handler);
}
void PlayerActions::ReplaceHandlers(IPlayerActions* handler) const {
    replaceHandlers(m_Wrapper->m_PlayerActionsCallbackInterfaces, m_Wrapper->m_PlayerSubscriptions,
                    m_Wrapper->m_PlayerActions, kPlayerOperations, handler);
}

// ---- UIActions -------------------------------------------------------------------------------

InputAction& UIActions::Navigate() const {
    // The numbers here follow kUINames, counted separately from the "Player" actions.
    return *m_Wrapper->m_UIActions[0];
}
InputAction& UIActions::Submit() const {
    return *m_Wrapper->m_UIActions[1];
}
InputAction& UIActions::Cancel() const {
    return *m_Wrapper->m_UIActions[2];
}
InputAction& UIActions::Point() const {
    return *m_Wrapper->m_UIActions[3];
}
InputAction& UIActions::Click() const {
    return *m_Wrapper->m_UIActions[4];
}
InputAction& UIActions::RightClick() const {
    return *m_Wrapper->m_UIActions[5];
}
InputAction& UIActions::MiddleClick() const {
    return *m_Wrapper->m_UIActions[6];
}
InputAction& UIActions::ScrollWheel() const {
    return *m_Wrapper->m_UIActions[7];
}
InputAction& UIActions::TrackedDevicePosition() const {
    return *m_Wrapper->m_UIActions[8];
}
InputAction& UIActions::TrackedDeviceOrientation() const {
    return *m_Wrapper->m_UIActions[9];
}

ActionMap& UIActions::GetMap() const {
    return *m_Wrapper->m_UI;
}
void UIActions::EnableMap() const {
    GetMap().enable();
}
void UIActions::DisableMap() const {
    GetMap().disable();
}
bool UIActions::IsMapEnabled() const {
    return GetMap().enabled();
}

// The "UI" lists are separate from the "Player" ones. An object that implements both interfaces
// has to be added to each map, and removed from each.
void UIActions::AddHandlers(IUIActions* handler) const {
    addHandlers(m_Wrapper->m_UIActionsCallbackInterfaces, m_Wrapper->m_UISubscriptions,
                m_Wrapper->m_UIActions, kUIOperations, handler);
}
void UIActions::DetachHandlers(IUIActions* handler) const {
    detachHandlers(m_Wrapper->m_UISubscriptions, handler);
}
void UIActions::RemoveHandlers(IUIActions* handler) const {
    removeHandlers(m_Wrapper->m_UIActionsCallbackInterfaces, m_Wrapper->m_UISubscriptions, handler);
}
void UIActions::ReplaceHandlers(IUIActions* handler) const {
    replaceHandlers(m_Wrapper->m_UIActionsCallbackInterfaces, m_Wrapper->m_UISubscriptions,
                    m_Wrapper->m_UIActions, kUIOperations, handler);
}

} // namespace mk
