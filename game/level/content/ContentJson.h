#pragma once
// Reads the members of one content file and remembers where a fault is, so that a bad file is reported
// as "<file>: <place>: <what is wrong>" (place like "card_enemy.entries[3].cardValue") and nothing
// throws. The first fault is kept; later reads of a failed reader still return false quietly.
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

// Bounds on what the level's files may hold: far above the shipped tables (values up to 40, lists up to
// 33 entries) and low enough that no sum or product the rules make of them can overflow.
inline constexpr int kMaxContentNumber = 9999;
inline constexpr std::size_t kMaxContentListEntries = 1000;

class ContentJson {
  public:
    using Json = nlohmann::json;

    explicit ContentJson(std::string fileName) : fileName_(std::move(fileName)) {}

    // Reads and parses the file; it must hold one JSON object.
    bool parseFile(const std::filesystem::path& path, Json& out);

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    void fail(std::string_view place, std::string_view what);

    // The place of a member or an element below `place`.
    static std::string member(std::string_view place, std::string_view name);
    static std::string element(std::string_view place, std::size_t index);

    // Every member of `object` must be one of `known`; a misspelt name would otherwise be ignored.
    bool onlyMembers(const Json& object, std::string_view place,
                     std::initializer_list<std::string_view> known);
    bool onlyMembers(const Json& object, std::string_view place, const std::vector<std::string_view>& known);

    // Members of `object`; a missing optional one leaves `out` as it is and answers true.
    const Json* objectMember(const Json& object, std::string_view place, std::string_view name);
    const Json* arrayMember(const Json& object, std::string_view place, std::string_view name, bool required);
    bool integer(const Json& object, std::string_view place, std::string_view name, int& out, bool required);
    bool number(const Json& object, std::string_view place, std::string_view name, float& out, bool required);
    bool boolean(const Json& object, std::string_view place, std::string_view name, bool& out, bool required);
    bool text(const Json& object, std::string_view place, std::string_view name, std::string& out,
              bool required);
    template <class E>
    bool enumeration(const Json& object, std::string_view place, std::string_view name, E& out,
                     std::optional<E> (*fromName)(std::string_view), std::string_view typeName,
                     bool required);

    // Whole arrays of plain values.
    bool integers(const Json& object, std::string_view place, std::string_view name, std::vector<int>& out,
                  bool required);
    bool texts(const Json& object, std::string_view place, std::string_view name,
               std::vector<std::string>& out, bool required);
    template <class E>
    bool enumerations(const Json& object, std::string_view place, std::string_view name, std::vector<E>& out,
                      std::optional<E> (*fromName)(std::string_view), std::string_view typeName,
                      bool required);

  private:
    bool onlyMembers(const Json& object, std::string_view place, const std::string_view* first,
                     const std::string_view* last);
    // The member `name`, or nullptr; a missing required member is a fault.
    const Json* find(const Json& object, std::string_view place, std::string_view name, bool required);
    bool integerValue(const Json& value, std::string_view place, int& out);
    template <class E>
    bool enumValue(const Json& value, std::string_view place, E& out,
                   std::optional<E> (*fromName)(std::string_view), std::string_view typeName);

    std::string fileName_;
    std::string error_;
};

template <class E>
bool ContentJson::enumValue(const Json& value, std::string_view place, E& out,
                            std::optional<E> (*fromName)(std::string_view), std::string_view typeName) {
    if (!value.is_string()) {
        fail(place, "must name a member of " + std::string(typeName));
        return false;
    }
    const std::string& name = value.get_ref<const std::string&>();
    const std::optional<E> parsed = fromName(name);
    if (!parsed) {
        fail(place, "\"" + name + "\" is not a member of " + std::string(typeName));
        return false;
    }
    out = *parsed;
    return true;
}

template <class E>
bool ContentJson::enumeration(const Json& object, std::string_view place, std::string_view name, E& out,
                              std::optional<E> (*fromName)(std::string_view), std::string_view typeName,
                              bool required) {
    const Json* value = find(object, place, name, required);
    if (value == nullptr) return !failed();
    return enumValue(*value, member(place, name), out, fromName, typeName);
}

template <class E>
bool ContentJson::enumerations(const Json& object, std::string_view place, std::string_view name,
                               std::vector<E>& out, std::optional<E> (*fromName)(std::string_view),
                               std::string_view typeName, bool required) {
    const Json* array = arrayMember(object, place, name, required);
    if (array == nullptr) return !failed();
    const std::string at = member(place, name);
    std::vector<E> values(array->size());
    for (std::size_t i = 0; i < array->size(); ++i)
        if (!enumValue((*array)[i], element(at, i), values[i], fromName, typeName)) return false;
    out = std::move(values);
    return true;
}

} // namespace mk
