/*
 * Parses a JSON file and copies typed values out of it, keeping the first fault as one message
 * with the file and the place in it. parseFile supplies the root object; the readers by name then
 * fetch a member through find and test its type, and for numbers and lists its limits, before
 * writing the output. They share the error state: after a fault, find returns null and these
 * readers return false, so a chain of reads can be judged at its end. An absent optional member
 * counts as success and leaves the output alone, so the caller's default stands.
 */
#include "game/level/content/ContentJson.h"
#include "engine/platform/ContentFile.h"
#include <algorithm>
#include <cstdint>

namespace mk {

bool ContentJson::parseFile(const std::filesystem::path& path, Json& out) {
    std::string text, error;
    if (!readContentFile(path, text, error)) {
        fail("", "cannot be read from " + path.string() + ": it " + error);
        return false;
    }
    try {
        // parse throws on malformed text before the assignment happens, so out then keeps its old
        // content.
        out = Json::parse(text);
    } catch (const Json::exception& e) {
        // The library's message carries the line and column of the fault.
        fail("", e.what());
        return false;
    }
    // A well-formed file may still hold a list or a bare number, which has no members to look up.
    // out is already overwritten at this point, so use it only when the result is true.
    if (!out.is_object()) {
        fail("", "must hold one JSON object");
        return false;
    }
    return true;
}

void ContentJson::fail(std::string_view place, std::string_view what) {
    // The first fault wins, so a later and vaguer report from an outer caller cannot replace the
    // precise one.
    if (failed()) return;
    error_ = fileName_ + ": ";
    if (!place.empty()) error_ += std::string(place) + ": ";
    error_ += what;
}

// An empty place stands for the root and gets no leading dot: "" and "card_food" give "card_food",
// while "card_food" and "cellValue" give "card_food.cellValue".
std::string ContentJson::member(std::string_view place, std::string_view name) {
    return place.empty() ? std::string(name) : std::string(place) + "." + std::string(name);
}

std::string ContentJson::element(std::string_view place, std::size_t index) {
    return std::string(place) + "[" + std::to_string(index) + "]";
}

bool ContentJson::onlyMembers(const Json& object, std::string_view place,
                              std::initializer_list<std::string_view> known) {
    return onlyMembers(object, place, known.begin(), known.end());
}

bool ContentJson::onlyMembers(const Json& object, std::string_view place,
                              const std::vector<std::string_view>& known) {
    return onlyMembers(object, place, known.data(), known.data() + known.size());
}

// Both overloads above end here, with the known names as a pointer range. Without this check a
// misspelt optional member would look absent, and its default would be used without a word.
bool ContentJson::onlyMembers(const Json& object, std::string_view place, const std::string_view* first,
                              const std::string_view* last) {
    if (failed()) return false;
    for (const auto& [name, value] : object.items()) {
        if (std::find(first, last, name) == last) {
            fail(member(place, name), "is not a member this table knows");
            return false;
        }
    }
    return true;
}

// Null can mean a fault or an optional member that is absent; callers tell the two apart with
// failed(). A member written as JSON null is found like any other and then fails the reader's type
// test.
const ContentJson::Json* ContentJson::find(const Json& object, std::string_view place, std::string_view name,
                                           bool required) {
    if (failed()) return nullptr;
    const auto it = object.find(std::string(name));
    if (it == object.end()) {
        if (required) fail(member(place, name), "is missing");
        return nullptr;
    }
    return &*it;
}

const ContentJson::Json* ContentJson::objectMember(const Json& object, std::string_view place,
                                                   std::string_view name) {
    // The member is always required here, so a null result from this method always means a fault.
    const Json* value = find(object, place, name, true);
    if (value != nullptr && !value->is_object()) {
        fail(member(place, name), "must be an object");
        return nullptr;
    }
    return value;
}

const ContentJson::Json* ContentJson::arrayMember(const Json& object, std::string_view place,
                                                  std::string_view name, bool required) {
    const Json* value = find(object, place, name, required);
    if (value != nullptr && !value->is_array()) {
        fail(member(place, name), "must be a list");
        return nullptr;
    }
    // The limit is tested before integers and texts make room for the entries. A list of exactly
    // kMaxContentListEntries still passes.
    if (value != nullptr && value->size() > kMaxContentListEntries) {
        fail(member(place, name), "holds " + std::to_string(value->size()) +
                                      " entries; a table of the level holds at most " +
                                      std::to_string(kMaxContentListEntries));
        return nullptr;
    }
    return value;
}

bool ContentJson::integerValue(const Json& value, std::string_view place, int& out) {
    // A number's type follows from how it is written, so 3 passes, but 3.0 is a float to the
    // library and is refused.
    if (!value.is_number_integer()) {
        fail(place, "must be a whole number");
        return false;
    }
    // Unsigned beyond int64 reads as -1 here, which the range below refuses too.
    const auto wide =
        value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(kMaxContentNumber)
            ? std::int64_t(kMaxContentNumber) + 1
            : value.get<std::int64_t>();
    // A huge unsigned number arrives here as kMaxContentNumber + 1, just outside the range. Read
    // directly as int64, 18446744073709551615 would turn into -1 and pass. The message uses dump()
    // so that it shows the number as the file has it.
    if (wide < -kMaxContentNumber || wide > kMaxContentNumber) {
        fail(place, "is " + value.dump() + ", out of range: the level's numbers lie between -" +
                        std::to_string(kMaxContentNumber) + " and " + std::to_string(kMaxContentNumber));
        return false;
    }
    out = static_cast<int>(wide);
    return true;
}

bool ContentJson::integer(const Json& object, std::string_view place, std::string_view name, int& out,
                          bool required) {
    const Json* value = find(object, place, name, required);
    if (value == nullptr) return !failed();
    return integerValue(*value, member(place, name), out);
}

bool ContentJson::number(const Json& object, std::string_view place, std::string_view name, float& out,
                         bool required) {
    const Json* value = find(object, place, name, required);
    if (value == nullptr) return !failed();
    // Whole numbers are accepted too, so 3 is read as 3.0.
    if (!value->is_number()) {
        fail(member(place, name), "must be a number");
        return false;
    }
    const double wide = value->get<double>();
    // Written as a negated "inside the range", so that NaN, for which every comparison is false,
    // is refused as well.
    if (!(wide >= -kMaxContentNumber && wide <= kMaxContentNumber)) {
        fail(member(place, name),
             "is " + value->dump() + ", out of range: the level's numbers lie between -" +
                 std::to_string(kMaxContentNumber) + " and " + std::to_string(kMaxContentNumber));
        return false;
    }
    out = float(wide);
    return true;
}

bool ContentJson::boolean(const Json& object, std::string_view place, std::string_view name, bool& out,
                          bool required) {
    const Json* value = find(object, place, name, required);
    if (value == nullptr) return !failed();
    // There is no conversion: 0, 1 and "true" are all refused.
    if (!value->is_boolean()) {
        fail(member(place, name), "must be true or false");
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool ContentJson::text(const Json& object, std::string_view place, std::string_view name, std::string& out,
                       bool required) {
    const Json* value = find(object, place, name, required);
    if (value == nullptr) return !failed();
    if (!value->is_string()) {
        fail(member(place, name), "must be a text");
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool ContentJson::integers(const Json& object, std::string_view place, std::string_view name,
                           std::vector<int>& out, bool required) {
    const Json* array = arrayMember(object, place, name, required);
    if (array == nullptr) return !failed();
    const std::string at = member(place, name);
    // The entries are collected aside and moved over only when all have passed, so a bad one
    // leaves out as it was. An empty list is valid and empties out.
    std::vector<int> values(array->size());
    for (std::size_t i = 0; i < array->size(); ++i)
        if (!integerValue((*array)[i], element(at, i), values[i])) return false;
    out = std::move(values);
    return true;
}

bool ContentJson::texts(const Json& object, std::string_view place, std::string_view name,
                        std::vector<std::string>& out, bool required) {
    const Json* array = arrayMember(object, place, name, required);
    if (array == nullptr) return !failed();
    const std::string at = member(place, name);
    std::vector<std::string> values;
    values.reserve(array->size());
    for (std::size_t i = 0; i < array->size(); ++i) {
        // The type is tested before get, which throws on a value that is not a string; nothing in
        // this reader would catch that.
        if (!(*array)[i].is_string()) {
            fail(element(at, i), "must be a text");
            return false;
        }
        values.push_back((*array)[i].get<std::string>());
    }
    out = std::move(values);
    return true;
}

} // namespace mk
