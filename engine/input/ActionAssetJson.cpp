// Reads an action asset from its JSON description.
#include "engine/input/ActionAsset.h"
#include "engine/input/TextCase.h"
#include "engine/platform/Log.h"
#include <nlohmann/json.hpp>

namespace mk {
namespace {

using Json = nlohmann::json;

// An absent key, a value of another type and a JSON value that is no object all read as an empty
// string, so callers have one case to test. A name given as 5 counts as no name.
std::string text(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool flag(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

// The pointer leads into the parsed document and holds as long as that does. An empty array gives
// a pointer, not null, so "maps": [] builds an asset while leaving the key out is refused.
const Json* list(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

// InputAction::read uses this index to pick a slot of its pressed array, so the order of the names
// must match there. Left, for example, is 2 and pulls x towards -1.
int partDirection(std::string_view name) {
    static const char* const names[4] = {"up", "down", "left", "right"};
    for (int d = 0; d < 4; ++d)
        if (equalsIgnoreCase(name, names[d])) return d;
    return -1;
}

// "2DVector(mode=2)" is a 2DVector.
std::string compositeKind(std::string_view path) {
    return lowerAscii(path.substr(0, path.find('(')));
}

} // namespace

// Builds the asset in one pass: maps first, and within a map its actions, then its bindings, then
// the links between the two. Nameless or duplicate maps and actions fail the whole build through
// reject, while a binding that leads nowhere is logged and the rest goes on.
class AssetBuilder {
  public:
    explicit AssetBuilder(std::string* error) : error_(error) {}

    std::unique_ptr<ActionAsset> build(std::string_view description) {
        // The final false turns off exceptions, so malformed text comes back as a discarded value
        // and gets the same refusal as a document that is, say, an array.
        const Json doc = Json::parse(description.begin(), description.end(), nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            reject("the input description is not a JSON object");
            return nullptr;
        }
        // Maps keep a raw pointer to the asset, so it sits on the heap from the start and handing
        // out the unique_ptr does not change its address. An early return destroys it with the
        // maps added so far.
        std::unique_ptr<ActionAsset> asset(new ActionAsset());
        asset->name_ = text(doc, "name");
        const Json* maps = list(doc, "maps");
        if (!maps) {
            reject("the input description has no \"maps\" list");
            return nullptr;
        }
        for (const Json& m : *maps)
            if (!addMap(*asset, m)) return nullptr;
        if (const Json* schemes = list(doc, "controlSchemes"))
            for (const Json& s : *schemes)
                addScheme(*asset, s);
        return asset;
    }

  private:
    // Records why the description is unusable; false, so callers can return it.
    bool reject(std::string message) {
        if (error_) *error_ = std::move(message);
        return false;
    }

    bool addMap(ActionAsset& asset, const Json& m) {
        const std::string name = m.is_object() ? text(m, "name") : std::string();
        if (name.empty()) return reject("an action map of the input description has no name");
        for (const auto& other : asset.maps_)
            if (equalsIgnoreCase(other->name(), name))
                return reject("the input description has two maps named \"" + name + "\"");
        std::unique_ptr<ActionMap> map(new ActionMap());
        map->name_ = name;
        map->id_ = text(m, "id");
        map->asset_ = &asset;
        // Has to be set before the actions are read: addAction copies it into each action, and
        // InputAction::deliver takes an expired one to mean that the asset is gone.
        map->life_ = asset.life_;
        if (const Json* actions = list(m, "actions"))
            for (const Json& a : *actions)
                if (!addAction(*map, a)) return false;
        if (const Json* bindings = list(m, "bindings"))
            for (const Json& b : *bindings)
                if (b.is_object()) map->bindings_.push_back(readBinding(b));
        // Waits until the map's actions and bindings are all in place. Actions are looked up by
        // name, and the stored pointers to elements of bindings_ would dangle if a later push_back
        // moved the storage.
        resolveBindings(*map);
        asset.maps_.push_back(std::move(map));
        return true;
    }

    bool addAction(ActionMap& map, const Json& a) {
        const std::string name = a.is_object() ? text(a, "name") : std::string();
        if (name.empty()) return reject("an action of map \"" + map.name_ + "\" has no name");
        for (const auto& other : map.actions_)
            if (equalsIgnoreCase(other->name(), name))
                return reject("map \"" + map.name_ + "\" has two actions named \"" + name + "\"");
        std::unique_ptr<InputAction> action(new InputAction());
        action->name_ = name;
        action->id_ = text(a, "id");
        const std::string type = text(a, "type");
        // An absent type reads as an empty string and so ends in the warning branch too.
        if (equalsIgnoreCase(type, "Button"))
            action->type_ = InputActionType::Button;
        else if (equalsIgnoreCase(type, "PassThrough"))
            action->type_ = InputActionType::PassThrough;
        else if (equalsIgnoreCase(type, "Value"))
            action->type_ = InputActionType::Value;
        else
            logWarning("input action \"" + name + "\" has unknown type \"" + type + "\"; taken as Value");
        action->expectedControlType_ = text(a, "expectedControlType");
        action->processors_ = text(a, "processors");
        action->interactions_ = text(a, "interactions");
        action->initialStateCheck_ = flag(a, "initialStateCheck");
        action->map_ = &map;
        action->life_ = map.life_;
        map.actions_.push_back(std::move(action));
        return true;
    }

    static InputBinding readBinding(const Json& b) {
        InputBinding out;
        out.name = text(b, "name");
        out.id = text(b, "id");
        out.path = text(b, "path");
        out.interactions = text(b, "interactions");
        out.processors = text(b, "processors");
        out.groups = text(b, "groups");
        out.action = text(b, "action");
        out.isComposite = flag(b, "isComposite");
        out.isPartOfComposite = flag(b, "isPartOfComposite");
        return out;
    }

    // An unrecognized path still yields a control, of kind Never, so its binding stays and reads
    // as rest. Paths for devices the host does not have give Never as well, but without the
    // warning.
    static Control control(const InputBinding& b, const ActionMap& map) {
        const ParsedControl parsed = parseControlPath(b.path);
        if (!parsed.recognized)
            logWarning("input map \"" + map.name_ + "\": control path \"" + b.path +
                       "\" names no control we have");
        return parsed.control;
    }

    // Gives every action its bindings and readings; runs once the map's binding list is final.
    static void resolveBindings(ActionMap& map) {
        InputAction* compositeOwner = nullptr; // the action of the composite whose parts follow
        for (const InputBinding& b : map.bindings_) {
            if (b.isPartOfComposite) {
                // A part goes to the action of its composite; its own action field is not looked
                // at.
                InputAction* owner = compositeOwner;
                if (!owner) {
                    logWarning("input map \"" + map.name_ + "\": composite part \"" + b.path +
                               "\" follows no composite");
                    continue;
                }
                owner->bindings_.push_back(&b);
                const int direction = partDirection(b.name);
                // The part is already listed among the action's bindings by now; without a
                // direction it just adds no reading.
                if (direction < 0) {
                    logWarning("input map \"" + map.name_ + "\": composite part \"" + b.name +
                               "\" is no direction");
                    continue;
                }
                // The last unit is the composite itself: compositeOwner is set in the same pass
                // that appends that unit, and the next binding that is not a part clears it before
                // another unit can follow.
                owner->units_.back().parts.push_back({direction, control(b, map), &b});
                continue;
            }
            // Cleared before the lookup, so that the parts of a composite whose action is not
            // found are reported and skipped, not hung on the composite before it.
            compositeOwner = nullptr;
            InputAction* action = map.findAction(b.action);
            if (!action) {
                logWarning("input map \"" + map.name_ + "\": binding \"" + b.path + "\" names no action \"" +
                           b.action + "\"");
                continue;
            }
            action->bindings_.push_back(&b);
            InputAction::Unit unit;
            unit.binding = &b;
            if (b.isComposite) {
                const std::string kind = compositeKind(b.path);
                // An unknown kind keeps its unit, so the parts after it still have a place to go,
                // but InputAction::read gives a zero vector for it.
                unit.composite = kind == "dpad" || kind == "2dvector" ? InputAction::Composite::Vector2
                                                                      : InputAction::Composite::Unknown;
                if (unit.composite == InputAction::Composite::Unknown)
                    logWarning("input map \"" + map.name_ + "\": composite kind \"" + b.path +
                               "\" is unknown");
                unit.last = ActionValue::vector({});
                compositeOwner = action;
            } else {
                unit.control = control(b, map);
            }
            action->units_.push_back(std::move(unit));
        }
    }

    static void addScheme(ActionAsset& asset, const Json& s) {
        if (!s.is_object()) return;
        ControlScheme scheme;
        scheme.name = text(s, "name");
        scheme.bindingGroup = text(s, "bindingGroup");
        if (const Json* devices = list(s, "devices"))
            for (const Json& d : *devices)
                if (d.is_object())
                    scheme.devices.push_back({text(d, "devicePath"), flag(d, "isOptional"), flag(d, "isOR")});
        asset.controlSchemes_.push_back(std::move(scheme));
    }

    std::string* error_;
};

std::unique_ptr<ActionAsset> ActionAsset::fromJson(std::string_view description, std::string* error) {
    return AssetBuilder(error).build(description);
}

} // namespace mk
