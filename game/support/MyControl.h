#pragma once
// The game's input-action wrapper: the "Player" and "UI" maps and the five control schemes of the
// embedded description, typed access to them, and handler objects subscribed map by map.
#include "engine/input/ActionAsset.h"
#include "engine/input/InputSystem.h"
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

// One operation per "Player" action, in the map's order.
class IPlayerActions {
  public:
    virtual ~IPlayerActions() = default;
    virtual void OnMove(const CallbackContext& context) = 0;
    virtual void OnLook(const CallbackContext& context) = 0;
    virtual void OnAttack(const CallbackContext& context) = 0;
    virtual void OnInteract(const CallbackContext& context) = 0;
    virtual void OnCrouch(const CallbackContext& context) = 0;
    virtual void OnJump(const CallbackContext& context) = 0;
    virtual void OnPrevious(const CallbackContext& context) = 0;
    virtual void OnNext(const CallbackContext& context) = 0;
    virtual void OnSprint(const CallbackContext& context) = 0;
    virtual void OnClickMouse(const CallbackContext& context) = 0;
    virtual void OnTouch(const CallbackContext& context) = 0;
    virtual void OnTouchPosition(const CallbackContext& context) = 0;
};

// One operation per "UI" action, in the map's order.
class IUIActions {
  public:
    virtual ~IUIActions() = default;
    virtual void OnNavigate(const CallbackContext& context) = 0;
    virtual void OnSubmit(const CallbackContext& context) = 0;
    virtual void OnCancel(const CallbackContext& context) = 0;
    virtual void OnPoint(const CallbackContext& context) = 0;
    virtual void OnClick(const CallbackContext& context) = 0;
    virtual void OnRightClick(const CallbackContext& context) = 0;
    virtual void OnMiddleClick(const CallbackContext& context) = 0;
    virtual void OnScrollWheel(const CallbackContext& context) = 0;
    virtual void OnTrackedDevicePosition(const CallbackContext& context) = 0;
    virtual void OnTrackedDeviceOrientation(const CallbackContext& context) = 0;
};

class MyControl;

// A handler's subscription to one notice, so it can be taken back exactly.
struct HandlerSubscription {
    const void* handler = nullptr;
    InputAction::ActionNotice* notice = nullptr;
    int token = 0;
};

// The "Player" map of one wrapper; made on demand, cheap to copy.
class PlayerActions {
  public:
    explicit PlayerActions(MyControl& wrapper) : m_Wrapper(&wrapper) {}

    InputAction& Move() const;
    InputAction& Look() const;
    InputAction& Attack() const;
    InputAction& Interact() const;
    InputAction& Crouch() const;
    InputAction& Jump() const;
    InputAction& Previous() const;
    InputAction& Next() const;
    InputAction& Sprint() const;
    InputAction& ClickMouse() const;
    InputAction& Touch() const;
    InputAction& TouchPosition() const;

    ActionMap& GetMap() const;
    void EnableMap() const;
    void DisableMap() const;
    bool IsMapEnabled() const;
    ActionMap& ToMap() const { return GetMap(); }

    // A handler added twice is subscribed once; a handler must be removed before it is destroyed.
    void AddHandlers(IPlayerActions* handler) const;
    void RemoveHandlers(IPlayerActions* handler) const;
    void ReplaceHandlers(IPlayerActions* handler) const;

  private:
    void DetachHandlers(IPlayerActions* handler) const;
    MyControl* m_Wrapper;
};

// The "UI" map of one wrapper; made on demand, cheap to copy.
class UIActions {
  public:
    explicit UIActions(MyControl& wrapper) : m_Wrapper(&wrapper) {}

    InputAction& Navigate() const;
    InputAction& Submit() const;
    InputAction& Cancel() const;
    InputAction& Point() const;
    InputAction& Click() const;
    InputAction& RightClick() const;
    InputAction& MiddleClick() const;
    InputAction& ScrollWheel() const;
    InputAction& TrackedDevicePosition() const;
    InputAction& TrackedDeviceOrientation() const;

    ActionMap& GetMap() const;
    void EnableMap() const;
    void DisableMap() const;
    bool IsMapEnabled() const;
    ActionMap& ToMap() const { return GetMap(); }

    void AddHandlers(IUIActions* handler) const;
    void RemoveHandlers(IUIActions* handler) const;
    void ReplaceHandlers(IUIActions* handler) const;

  private:
    void DetachHandlers(IUIActions* handler) const;
    MyControl* m_Wrapper;
};

class MyControl {
  public:
    static constexpr std::size_t kPlayerActionCount = 12;
    static constexpr std::size_t kUIActionCount = 10;

    // From the embedded description, attached to `input`. Null, with the reason logged, when the
    // description lacks a map or an action.
    static std::unique_ptr<MyControl> create(InputSystem& input);
    static std::unique_ptr<MyControl> create(InputSystem& input, std::string_view description,
                                             std::string* error = nullptr);
    ~MyControl(); // destroys the asset: its actions and every subscription go with it
    MyControl(const MyControl&) = delete;
    MyControl& operator=(const MyControl&) = delete;

    ActionAsset& asset() const { return *actionAsset; }

    void Enable(); // every action of both maps
    void Disable();

    PlayerActions Player() { return PlayerActions(*this); }
    UIActions UI() { return UIActions(*this); }

    // The scheme's index is looked up by name on the first call and remembered.
    const ControlScheme& KeyboardMouseScheme();
    const ControlScheme& GamepadScheme();
    const ControlScheme& TouchScheme();
    const ControlScheme& JoystickScheme();
    const ControlScheme& XRScheme();
    int schemeLookupCount() const { return schemeLookups_; } // name lookups made so far

    // The asset's collection operations.
    const std::optional<InputBinding>& bindingMask() const { return actionAsset->bindingMask(); }
    void setBindingMask(std::optional<InputBinding> mask) { actionAsset->setBindingMask(std::move(mask)); }
    const DeviceFilter& devices() const { return actionAsset->devices(); }
    void setDevices(DeviceFilter devices) { actionAsset->setDevices(std::move(devices)); }
    const std::vector<ControlScheme>& controlSchemes() const { return actionAsset->controlSchemes(); }
    bool contains(const InputAction& action) const { return actionAsset->contains(action); }
    std::vector<InputAction*> actions() const { return actionAsset->actions(); }
    std::vector<const InputBinding*> bindings() const { return actionAsset->bindings(); }
    InputAction* findAction(std::string_view nameOrId) const { return actionAsset->findAction(nameOrId); }
    BindingMatch findBinding(const InputBinding& mask) const { return actionAsset->findBinding(mask); }

  private:
    friend class PlayerActions;
    friend class UIActions;
    MyControl() = default;
    const ControlScheme& scheme(int& index, std::string_view name);

    std::unique_ptr<ActionAsset> actionAsset;
    ActionMap* m_Player = nullptr;
    std::array<InputAction*, kPlayerActionCount> m_PlayerActions{}; // in the map's order
    std::vector<IPlayerActions*> m_PlayerActionsCallbackInterfaces;
    std::vector<HandlerSubscription> m_PlayerSubscriptions;
    ActionMap* m_UI = nullptr;
    std::array<InputAction*, kUIActionCount> m_UIActions{};
    std::vector<IUIActions*> m_UIActionsCallbackInterfaces;
    std::vector<HandlerSubscription> m_UISubscriptions;
    int m_KeyboardMouseSchemeIndex = -1;
    int m_GamepadSchemeIndex = -1;
    int m_TouchSchemeIndex = -1;
    int m_JoystickSchemeIndex = -1;
    int m_XRSchemeIndex = -1;
    int schemeLookups_ = 0;
};

} // namespace mk
